#!/usr/bin/env bash
# Fetches Debian's sources of the installed simdjson and HarfBuzz (of the very versions
# installed) and unpacks each into $BRINDLEX_SYSTEM_SOURCES/<package>-<upstream version>
# (default /usr/local/src/brindlex), where cmake/BrindlexSystemSources.cmake looks for them.
# Debian ships those two libraries shared alone; an optimised build compiles them in, for
# executables that start without loading a shared library beyond the C library's.
#
# The system's own package lists name no sources: this adds a deb-src list of its own
# (/etc/apt/sources.list.d/brindlex-sources.sources, or wherever apt's configuration keeps its
# lists; the suites of the deb lists), and dpkg-dev for dpkg-source. Fetches nothing when both are unpacked already. Never into the
# repository: they are the system's, like its other libraries.
set -euo pipefail

destination=${BRINDLEX_SYSTEM_SOURCES:-/usr/local/src/brindlex}
binaries=(libsimdjson-dev libharfbuzz-dev)
# Where apt reads its package lists from, as its configuration says (APT_CONFIG, Dir::Etc).
apt_lists=/etc/apt/sources.list.d
apt_main_list=/etc/apt/sources.list
eval "$(apt-config shell apt_lists Dir::Etc::sourceparts/d apt_main_list Dir::Etc::sourcelist/f)"
source_list=${apt_lists%/}/brindlex-sources.sources

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
else
  as_root=(sudo)
fi

# "<source package> <version> <folder>" of the installed binary package $1.
source_of() {
  local fields
  fields=$(dpkg-query -W -f='${db:Status-Status} ${source:Package} ${source:Version} ${source:Upstream-Version}' "$1" 2>/dev/null) ||
    return 1
  read -r status package version upstream <<<"$fields"
  [ "$status" = installed ] || return 1
  # 6.0.0+dfsg is HarfBuzz 6.0.0, repacked: the folder carries the version the library reports.
  echo "$package $version $package-${upstream%%[+~]*}"
}

wanted=()
for binary in "${binaries[@]}"; do
  if ! found=$(source_of "$binary"); then
    echo "sources: $binary is not installed (tools/install-deps.sh build installs it)" >&2
    exit 1
  fi
  read -r package version folder <<<"$found"
  if [ -f "$destination/$folder/.brindlex-unpacked" ]; then
    echo "sources: $package $version present in $destination/$folder" >&2
  else
    wanted+=("$package=$version:$folder")
  fi
done
[ ${#wanted[@]} -eq 0 ] && exit 0

if ! command -v dpkg-source >/dev/null 2>&1; then
  echo "sources: installing dpkg-dev, for dpkg-source" >&2
  "${as_root[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y --no-install-recommends dpkg-dev
fi

# Debian's own archives and suites (those its keyring signs), as deb-src: from the deb822 files,
# else from sources.list (a system may have no deb822 file at all). Each file read on its own: one
# that ends without a blank line would otherwise run its last stanza into the next file's first.
if [ ! -f "$source_list" ] && [ ! -f "${source_list%.sources}.list" ]; then
  stanzas=$(awk 'BEGIN { RS = ""; ORS = "\n\n" } /debian-archive-keyring/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' \
    "${apt_lists%/}"/*.sources 2>/dev/null || true)
  if [ -z "$stanzas" ] && [ -f "$apt_main_list" ]; then
    stanzas=$(awk '$1 == "deb" && /debian/ { $1 = "deb-src"; print }' "$apt_main_list")
    source_list=${source_list%.sources}.list
  fi
  if [ -z "$stanzas" ]; then
    echo "sources: no Debian package list found to take the archives' addresses from" >&2
    exit 1
  fi
  echo "sources: adding $source_list (the system's suites, as deb-src)" >&2
  printf '%s\n' "$stanzas" | "${as_root[@]}" tee "$source_list" >/dev/null
fi
# The source indexes read again whenever one wanted is not in them: the list just added, or one
# whose first update failed (no network then), or an archive that has moved on since.
for entry in "${wanted[@]}"; do
  request=${entry%%:*}
  known=$(apt-cache showsrc --only-source "${request%%=*}" 2>/dev/null || true)
  if ! grep -Fqx "Version: ${request#*=}" <<<"$known"; then
    "${as_root[@]}" apt-get update
    break
  fi
done

"${as_root[@]}" mkdir -p "$destination"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# apt downloads as its own user where it can write.
if [ "$(id -u)" -eq 0 ]; then
  chown _apt "$scratch" 2>/dev/null || true
fi
for entry in "${wanted[@]}"; do
  request=${entry%%:*}
  folder=${entry#*:}
  echo "sources: fetching $request into $destination/$folder" >&2
  (cd "$scratch" && apt-get source --download-only -qq "$request")
  # Unpacked beside, then moved into place whole: a folder there is always complete. apt checked
  # the files against the archive's signed index; the uploader's own key is not on the system.
  "${as_root[@]}" rm -rf "$destination/$folder.partial"
  "${as_root[@]}" dpkg-source --no-check -x "$scratch"/*.dsc "$destination/$folder.partial" >/dev/null
  "${as_root[@]}" rm -f "$destination"/*.orig.tar.* "$destination"/*.orig-*.tar.*
  "${as_root[@]}" touch "$destination/$folder.partial/.brindlex-unpacked"
  "${as_root[@]}" rm -rf "$destination/$folder"
  "${as_root[@]}" mv "$destination/$folder.partial" "$destination/$folder"
  rm -f "$scratch"/*
done
