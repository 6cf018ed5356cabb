# Shared by play.sh and test.sh: installs the Debian packages named in $PACKAGES when they are
# missing, as root; otherwise prints the apt-get line to run and stops.
ensure_packages() {
    missing=""
    for p in $PACKAGES; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing="$missing $p"
        fi
    done
    [ -z "$missing" ] && return 0
    if [ "$(id -u)" = 0 ]; then
        echo "Installing:$missing"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -o DPkg::Lock::Timeout=120
        # shellcheck disable=SC2086
        apt-get install -y -o DPkg::Lock::Timeout=120 $missing
    else
        echo "These Debian packages are missing:$missing"
        echo "Install them with:"
        echo "    sudo apt-get install -y$missing"
        echo "then run this script again."
        exit 1
    fi
}
