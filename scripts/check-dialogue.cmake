# Checks that only the dialogue engine writes the dialogue's state and builds
# POP3 command lines: any other file under SRC that assigns one of the
# dialogue's fields of Pop3Session, or holds a string literal that starts with a
# POP3 command, is an error. The engine's files are known by their names, so the
# check holds wherever the folders go.
#   cmake -DSRC=src -P scripts/check-dialogue.cmake
cmake_minimum_required(VERSION 3.25)
get_filename_component(SRC "${SRC}" ABSOLUTE)

set(engine "(^|/)(Pop3Engine[A-Za-z]*|Pop3Dialogue|Pop3CommandSender|ReplyKind)\\.(h|cpp)$")
set(fields "CommandTag|AwaitingStatus|ReplyAwaited|CommandWrites|LastCommand|Quitting|Busy|Connected|LoginInProgress")
set(assignment "(\\.|->)(${fields})[ \t]*(=[^=]|\\+=|\\.clear\\(|\\.assign\\()")
set(commands "USER|PASS|APOP|AUTH|STAT|LIST|RETR|DELE|NOOP|RSET|QUIT|TOP|UIDL|CAPA|STLS|\\*ENV")
set(literal "\"(${commands})( |\")")
# A literal compared with (== "PASS": a settings file's key) builds nothing.
# Texts that only look like commands, each with why:
#   the account dialog's name for the STLS security choice is a label, not a line sent.
set(allowed "mainwindow/dialogs/AccountConfigDialog.cpp:QStringLiteral(\"STLS\")")

set(failures 0)
file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*.h ${SRC}/*.cpp)
list(SORT files)
foreach(file IN LISTS files)
  if(file MATCHES "${engine}")
    continue()
  endif()
  # One list item per line: the characters that would split or join items are masked.
  file(READ ${SRC}/${file} content)
  string(REPLACE ";" "<sc>" content "${content}")
  string(REPLACE "[" "<lb>" content "${content}")
  string(REPLACE "]" "<rb>" content "${content}")
  string(REPLACE "\\" "<bs>" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "^[ \t]*//")
      continue()
    endif()
    if(line MATCHES "${assignment}")
      message("${file}:${number}: assigns the dialogue's ${CMAKE_MATCH_2}: ask Pop3Dialogue instead")
      math(EXPR failures "${failures} + 1")
    endif()
    if(line MATCHES "${literal}" AND NOT line MATCHES "==[ \t]*${literal}")
      string(REGEX MATCH "${literal}" found "${line}")
      set(command "${CMAKE_MATCH_1}")
      set(allowedHere FALSE)
      foreach(entry IN LISTS allowed)
        string(REGEX REPLACE ":.*$" "" allowedFile "${entry}")
        string(REGEX REPLACE "^[^:]*:" "" allowedText "${entry}")
        string(FIND "${line}" "${allowedText}" at)
        if(file STREQUAL allowedFile AND at GREATER -1)
          set(allowedHere TRUE)
        endif()
      endforeach()
      if(NOT allowedHere)
        message("${file}:${number}: builds the POP3 command ${command}: ask Pop3Dialogue instead")
        math(EXPR failures "${failures} + 1")
      endif()
    endif()
  endforeach()
endforeach()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} place(s) outside the dialogue engine write its state or build its commands")
endif()
