#!/bin/sh
# Installs the Debian packages the build and the tests need; skips what is
# already there.  Run as root on Debian 12.
set -e
PACKAGES="cmake g++ make pkg-config tcl8.6-dev libsqlite3-tcl libncurses-dev
 libgtest-dev libvterm-dev ncurses-term attr libbenchmark-dev binutils"
missing=""
for p in $PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" \
        || missing="$missing $p"
done
if [ -n "$missing" ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update
    apt-get install -y --no-install-recommends $missing
fi
