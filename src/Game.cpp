// Anchor of the game library; the subsystems add their own sources.
