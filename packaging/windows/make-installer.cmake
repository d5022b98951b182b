# Makes the per-user installer from quelvar.nsi, and the winget manifests for the file it made.
# cmake -DSETTINGS=installer-settings.cmake [-DBUILD_DIR=DIR] -DSTAGE=DIR -DVERSION=X.Y.Z
#       -DOUTFILE=SETUP.exe [-DWINGET_OUT=DIR] -P make-installer.cmake
# With BUILD_DIR, first installs the build's window component (what the zip holds) into STAGE,
# stripped; without it STAGE is taken as it is (the installer test makes an older build so).
# SETTINGS names makensis, the script, the icon, the captions and the manifests' templates.
cmake_minimum_required(VERSION 3.25)
include(${SETTINGS})

if(DEFINED BUILD_DIR)
  file(REMOVE_RECURSE ${STAGE})
  execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --component window
                          --prefix ${STAGE} --strip
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
endif()

# The installer names every file it writes, so that its uninstaller removes those and no other:
# a file of the user's in the program's folder is left alone.
file(GLOB_RECURSE staged RELATIVE ${STAGE} LIST_DIRECTORIES false ${STAGE}/*)
list(SORT staged)
file(GLOB_RECURSE staged_dirs RELATIVE ${STAGE} LIST_DIRECTORIES true ${STAGE}/*)
set(dirs "")
foreach(entry IN LISTS staged_dirs)
  if(IS_DIRECTORY ${STAGE}/${entry})
    list(APPEND dirs ${entry})
  endif()
endforeach()
# Deepest first, so each folder is empty when its turn comes.
list(SORT dirs ORDER DESCENDING)

function(windows_path out path)
  string(REPLACE "/" "\\" path "${path}")
  set(${out} "${path}" PARENT_SCOPE)
endfunction()

set(install_lines "")
set(remove_lines "")
set(current_dir "-")
foreach(file IN LISTS staged)
  if(file MATCHES "[\"$`]")
    message(FATAL_ERROR "${file}: a name NSIS would read as more than a name")
  endif()
  get_filename_component(dir "${file}" DIRECTORY)
  if(NOT dir STREQUAL current_dir)
    windows_path(win_dir "${dir}")
    if(dir STREQUAL "")
      string(APPEND install_lines "  SetOutPath \"$INSTDIR\"\n")
    else()
      string(APPEND install_lines "  SetOutPath \"$INSTDIR\\${win_dir}\"\n")
    endif()
    set(current_dir "${dir}")
  endif()
  windows_path(win_file "${file}")
  string(APPEND install_lines "  File \"${STAGE}/${file}\"\n")
  string(APPEND remove_lines "  Delete \"$INSTDIR\\${win_file}\"\n")
endforeach()
foreach(dir IN LISTS dirs)
  windows_path(win_dir "${dir}")
  string(APPEND remove_lines "  RMDir \"$INSTDIR\\${win_dir}\"\n")
endforeach()
# Beside the stage, not in the folder the installer goes to.
set(files_nsh ${STAGE}-files.nsh)
file(WRITE ${files_nsh}
     "; Made by make-installer.cmake from ${STAGE}.\n"
     "!macro QuelvarInstallFiles\n${install_lines}  SetOutPath \"$INSTDIR\"\n!macroend\n"
     "!macro QuelvarRemoveFiles\n${remove_lines}!macroend\n")

file(REMOVE ${OUTFILE})
execute_process(COMMAND ${MAKENSIS} -V2 -INPUTCHARSET UTF8 -DVERSION=${VERSION}
                        -DOUTFILE=${OUTFILE} -DICON=${ICON} -DFILES=${files_nsh}
                        -DTEXTS=${TEXTS} ${NSI}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT EXISTS ${OUTFILE})
  message(FATAL_ERROR "makensis made no ${OUTFILE}")
endif()

if(DEFINED WINGET_OUT)
  # The manifests describe the very file made above: its name, its hash.
  file(SHA256 ${OUTFILE} INSTALLER_SHA256)
  string(TOUPPER ${INSTALLER_SHA256} INSTALLER_SHA256)
  get_filename_component(INSTALLER_NAME ${OUTFILE} NAME)
  string(REPLACE "@INSTALLER_NAME@" "${INSTALLER_NAME}" INSTALLER_URL "${INSTALLER_URL_TEMPLATE}")
  string(REPLACE "@VERSION@" "${VERSION}" INSTALLER_URL "${INSTALLER_URL}")
  file(REMOVE_RECURSE ${WINGET_OUT})
  foreach(template IN LISTS WINGET_TEMPLATES)
    get_filename_component(name ${template} NAME)
    string(REGEX REPLACE "\\.in$" "" name ${name})
    configure_file(${template} ${WINGET_OUT}/${name} @ONLY)
  endforeach()
endif()
