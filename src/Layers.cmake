# The layers of src/: each folder and the folders whose headers it may include
# besides its own. Every layer points down only; the window-free core (text up to
# viewing) is standard library only, but for mailtext, which reads today's mail
# with GMime (MIME, encoded words, charsets), libxml2 (HTML as text) and ICU
# (case folding and normalising). The build links each core layer against the layers listed
# here and nothing else, and the layer_includes test checks
# every #include "folder/..." in src/ against this table.

set(PELNOR_CORE_LAYERS text mailtext platform views logs failure config session mailkill maillist mailer forms viewing
    watch)

set(PELNOR_LAYER_text "")
set(PELNOR_LAYER_mailtext text)
# platform: the services the core uses (clock, socket, launching, keystrokes);
# views: what the core asks of the windows, interfaces only.
set(PELNOR_LAYER_platform text)
set(PELNOR_LAYER_views text platform)
set(PELNOR_LAYER_logs text platform)
set(PELNOR_LAYER_failure text platform views logs)
set(PELNOR_LAYER_config text mailtext platform views logs failure)
set(PELNOR_LAYER_session text mailtext platform views logs failure config)
set(PELNOR_LAYER_mailkill ${PELNOR_LAYER_session} session)
set(PELNOR_LAYER_maillist ${PELNOR_LAYER_session} session)
set(PELNOR_LAYER_mailer ${PELNOR_LAYER_session} session)
# The settings dialogs' rules, and viewing files with their associated program.
set(PELNOR_LAYER_forms ${PELNOR_LAYER_maillist} maillist mailkill)
set(PELNOR_LAYER_viewing ${PELNOR_LAYER_session} session)
# The background checks: sessions that nobody watches, and what each one saw.
set(PELNOR_LAYER_watch ${PELNOR_LAYER_session} session)

# The Qt side.
set(PELNOR_LAYER_platform/qt text platform)
set(PELNOR_LAYER_platform/x11 text platform platform/qt)
set(PELNOR_LAYER_mainwindow/pictures "")
set(PELNOR_LAYER_mainwindow/toolbar ${PELNOR_LAYER_maillist} maillist mainwindow/pictures)
set(PELNOR_LAYER_mainwindow/grid ${PELNOR_LAYER_maillist} maillist platform/qt mainwindow/pictures)
set(PELNOR_LAYER_mainwindow ${PELNOR_CORE_LAYERS} platform/qt platform/x11 mainwindow/pictures mainwindow/toolbar
    mainwindow/grid)

# Includes known to run the wrong way, each to be removed with its fix:
# "file>included" (none at present).
set(PELNOR_LAYER_EXCEPTIONS)
