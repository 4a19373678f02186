# Build time: CI configures and builds everything twice from a clean clone (the tested build and the
# sanitizer build), on machines with as few as two cores.
#
# Unity builds: every target compiles its sources in batches of BULWARK_UNITY_BATCH_SIZE files, one
# compiler run per batch, so the standard library, GLM, fmt, JSON and GoogleTest headers and the
# templates they bring are compiled once a batch instead of once a file (about three times faster at
# -O2). The files of a batch share one translation unit: names in a source file's anonymous
# namespace (and its file-static names) must differ from those of the other files of its target.
option(BULWARK_UNITY_BUILD "Compile each target's sources in batches (unity build)" ON)
set(BULWARK_UNITY_BATCH_SIZE 8 CACHE STRING "Source files per unity batch")
if(BULWARK_UNITY_BUILD)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE ${BULWARK_UNITY_BATCH_SIZE})
  # A type with internal linkage used by a type of the next file is fine: that file is no header.
  add_compile_options(-Wno-subobject-linkage)
endif()

# The default linker stays: Debian's lld links several times faster, but in a program it linked an
# exception thrown inside the game library (InputScript's line errors) ended in std::terminate
# instead of its catch.
