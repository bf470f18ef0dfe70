# Visits every scene from a new game into a fresh folder; the driver fails on anything missing.
file(REMOVE_RECURSE ${WRITTEN})
execute_process(COMMAND ${DRIVER} --features ${WRITTEN} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "a scene asked for something that does not exist (listed above)")
endif()
