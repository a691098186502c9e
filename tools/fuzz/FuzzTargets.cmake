# Included into the project by run.sh (CMAKE_PROJECT_INCLUDE) for the fuzz build only: once every
# folder is added, it defines the fuzz targets that need the framework's libraries.
set(SKYFARE_FUZZ_DIR ${CMAKE_CURRENT_LIST_DIR})
function(skyfare_fuzz_target name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(fuzz_${name} ${T_SOURCES})
  target_include_directories(fuzz_${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(fuzz_${name} PRIVATE ${T_LIBS})
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
endfunction()
function(skyfare_fuzz_targets)
  foreach(lib sdk_core skyfare_remote skyfare_startup platform_input platform_ui)
    if(NOT TARGET ${lib})
      message(FATAL_ERROR "the fuzz build needs ${lib}")
    endif()
  endforeach()
  foreach(target app builds project)
    string(TOUPPER ${target} upper)
    skyfare_fuzz_target(config_${target} SOURCES ${SKYFARE_FUZZ_DIR}/ConfigParseFuzz.cpp
                        LIBS sdk_core)
    target_compile_definitions(fuzz_config_${target} PRIVATE CONFIG_FILE_${upper})
  endforeach()
  # The reader and its scene are compiled in directly: the content library needs the whole game.
  skyfare_fuzz_target(recording
    SOURCES ${SKYFARE_FUZZ_DIR}/RecordingFuzz.cpp ${CMAKE_SOURCE_DIR}/content/InputRecording.cpp
    LIBS platform_input platform_ui platform_core platform_base)
  skyfare_fuzz_target(startup_scene
    SOURCES ${SKYFARE_FUZZ_DIR}/StartupSceneFuzz.cpp ${CMAKE_SOURCE_DIR}/content/StartupScene.cpp
    LIBS skyfare_startup platform_files platform_json)
  skyfare_fuzz_target(answer_check SOURCES ${SKYFARE_FUZZ_DIR}/AnswerCheckFuzz.cpp
                      LIBS skyfare_remote sdk_analytics)
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL skyfare_fuzz_targets)
