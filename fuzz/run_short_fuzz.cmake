# A bounded fuzzing run for the test command: refresh the working corpus from the seeds, then
# fuzz it for 30 seconds. Crash files go to the build tree too.
file(MAKE_DIRECTORY ${CORPUS})
file(GLOB seeds ${SEEDS}/*)
file(COPY ${seeds} DESTINATION ${CORPUS})
get_filename_component(build_dir ${CORPUS} DIRECTORY)
execute_process(
    COMMAND ${FUZZER} -max_total_time=30 -print_final_stats=1 -artifact_prefix=${build_dir}/
            ${CORPUS}
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "duel_fuzz found a fault (exit ${result}); see the crash file in ${build_dir}")
endif()
