# Shared by the scripts. Sourcing it goes to the root of the project.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# Installs whichever packages of packages.txt are missing.
install_packages() {
    local missing=() package as_root=()
    for package in $(sed 's/#.*//' packages.txt); do
        [ "$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null)" = installed ] ||
            missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0
    echo "Installing: ${missing[*]}"
    [ "$(id -u)" = 0 ] || as_root=(sudo)
    "${as_root[@]}" apt-get update
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y --no-install-recommends "${missing[@]}"
}

# build PRESET [TARGET...]
build() {
    local preset=$1 folder=build
    shift
    [ "$preset" = default ] || folder=build-$preset
    [ -f "$folder/build.ninja" ] || cmake --preset "$preset"
    cmake --build "$folder" --target "${@:-all}"
}

# Builds a tool and the games that it is asked about (all of them by default), then runs it.
run_tool() {
    local tool=$1 subjects
    shift
    subjects=("${@:-jeux}")
    build default "$tool" "${subjects[@]/screens/Memory}" >&2
    exec "build/$tool" "$@"
}
