# Sourced by ./play and ./test: makes sure the Debian packages the build needs are here.
# As root it installs what is missing; otherwise it prints the one line to run and stops.
SUGARTIDE_PACKAGES=(
  g++ cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev nlohmann-json3-dev libcurl4-openssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  librsvg2-bin sox libsox-fmt-all python3
  festival festvox-us-slt-hts fluidsynth fluid-soundfont-gm
  fonts-comfortaa fonts-quicksand fonts-dejavu-core
  xvfb xauth
  dpkg-dev help2man desktop-file-utils appstream
)

sugartide_missing_packages() {
  local missing=()
  for p in "${SUGARTIDE_PACKAGES[@]}" "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  echo "${missing[@]}"
}

sugartide_ensure_packages() {
  local missing
  missing=$(sugartide_missing_packages "$@")
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" != "0" ]; then
    echo "Some packages are missing. Run this once, then try again:"
    echo "  sudo apt-get update && sudo apt-get install -y $missing"
    return 1
  fi
  echo "Installing: $missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get -o DPkg::Lock::Timeout=120 update -q >/dev/null &&
    apt-get install -y -q -o DPkg::Lock::Timeout=120 $missing >/dev/null || {
      echo "apt-get could not install: $missing"
      return 1
    }
}
