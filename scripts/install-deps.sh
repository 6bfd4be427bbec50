#!/usr/bin/env bash
# Installs the Debian packages Pelnor needs that are missing. Usage: install-deps.sh [run|test]
set -euo pipefail
packages=(cmake ninja-build g++ qt6-base-dev libxdo-dev qt6-tools-dev qt6-documentation-tools libqt6sql6-sqlite
          pkg-config libgmime-3.0-dev libicu-dev libxml2-dev qt6-wayland qtkeychain-qt6-dev
          qt6-networkauth-dev)
if [ "${1:-run}" = test ]; then
  packages+=(libgtest-dev libgmock-dev dovecot-pop3d xvfb xdotool x11-utils openbox clang-format git
            desktop-file-utils appstream groff-base dpkg-dev python3 clang libclang-rt-14-dev binutils)
fi
# A CJK font for the tests' screenshots of international mail.
if [ "${1:-run}" = test ]; then packages+=(fonts-wqy-microhei); fi
# A private D-Bus session bus with a notification daemon stand-in, for the tests of
# the background checks' notifications and tray.
if [ "${1:-run}" = test ]; then packages+=(dbus-daemon python3-dbusmock python3-gi libnotify-bin libglib2.0-bin); fi
# A headless Wayland compositor for the end-to-end tests on Wayland.
if [ "${1:-run}" = test ]; then packages+=(weston wayland-utils); fi
# The desktop's keyring on a private D-Bus bus (tests/support/PrivateSessionBus).
if [ "${1:-run}" = test ]; then packages+=(dbus-daemon gnome-keyring libsecret-tools libglib2.0-bin); fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
