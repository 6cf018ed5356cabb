# Shared by play.sh, test.sh and web.sh: installs the Debian packages named in $PACKAGES when they
# are missing, as root; otherwise prints the apt-get line to run and stops.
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

# Unpacks Debian's source package $1 into the folder $2 (once) with apt-get source. That needs a
# deb-src entry for this machine's suite: as root one is added when there is none.
ensure_source() {
    name="$1"
    dir="$2"
    if ls "$dir/$name"-*/debian/control >/dev/null 2>&1; then
        return 0
    fi
    if ! apt-get source --print-uris -qq "$name" >/dev/null 2>&1; then
        suite="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
        list=/etc/apt/sources.list.d/footclinic-deb-src.sources
        if [ "$(id -u)" != 0 ]; then
            echo "apt has no source packages (deb-src) for $suite. As root, write $list with"
            echo "    Types: deb-src"
            echo "    URIs: http://deb.debian.org/debian"
            echo "    Suites: $suite"
            echo "    Components: main"
            echo "    Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg"
            echo "then run apt-get update, and this script again."
            exit 1
        fi
        echo "Adding Debian's source packages for $suite ($list)"
        printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
            "$suite" >"$list"
        apt-get update -o DPkg::Lock::Timeout=120
    fi
    mkdir -p "$dir"
    (cd "$dir" && apt-get source -q "$name") || {
        echo "apt-get source $name failed"
        exit 1
    }
}
