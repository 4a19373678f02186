# -DBULWARK_SANITIZE=ON builds everything with ASan and UBSan.
# -O1 with line tables only: the reports' call stacks keep file and line, and the instrumented
# build compiles in about 60 % of the time of -O2 with full debug information (CI builds it too).
if(BULWARK_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined -O1 -g1)
  add_link_options(-fsanitize=address,undefined)
endif()
