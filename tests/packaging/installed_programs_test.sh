#!/usr/bin/env bash
# The programs as `cmake --install` lays them out: both versions, the desktop entry, the icon, the
# man pages against the programs' --help, the docs, and a mask export run from a read-only prefix
# through the installed stencilor, which must leave the prefix exactly as it was.
# Usage: installed_programs_test.sh BUILD_DIR VERSION EXAMPLES_DIR
set -euo pipefail
build=$1 version=$2 examples=$3

work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

for program in tracewell tracewell-batch; do
  said=$("$prefix/bin/$program" --version)
  [ "$said" = "$program $version" ] || fail "$program --version said \"$said\", not \"$program $version\""
done
[ -x "$prefix/libexec/tracewell/stencilor" ] || fail "no stencilor in libexec/tracewell"
[ ! -e "$prefix/bin/stencilor" ] || fail "stencilor is on the PATH"

entry=$prefix/share/applications/tracewell.desktop
desktop-file-validate "$entry" || fail "the desktop entry does not validate"
grep -qx 'Exec=tracewell %f' "$entry" || fail "the desktop entry does not start \"tracewell %f\""
grep -q '^MimeType=\(.*;\)\?image/jpeg;' "$entry" || fail "the desktop entry does not offer JPEG images"
grep -qx 'Icon=tracewell' "$entry" || fail "the desktop entry names another icon"
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/tracewell.svg" || fail "no SVG icon"

# Every option the program's --help lists is in its man page (help2man writes "-" as "\-" in most places).
for program in tracewell tracewell-batch; do
  page=$prefix/share/man/man1/$program.1
  [ -s "$page" ] || fail "no man page $program.1"
  grep -q "^\.TH \"*${program^^}\"* .*$version" "$page" || fail "$program.1 does not carry version $version"
  for option in $("$prefix/bin/$program" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    grep -qF -e "${option//-/\\-}" -e "$option" "$page" || fail "$program.1 lacks $option, which --help lists"
  done
done
[ -s "$prefix/share/doc/tracewell/README.md" ] || fail "no README in share/doc/tracewell"
[ -s "$prefix/share/tracewell/examples/via_region_data.json" ] || fail "no examples in share/tracewell"

# Installed, the programs keep their work in the per-user data folder, even as root, who could
# write into the prefix.
chmod -R a-w "$prefix"
listing() { (cd "$prefix" && find . -printf '%p %s %T@ %m\n' | sort); }
before=$(listing)
mkdir -p "$work/run"
cp -r "$examples/images" "$work/run/photos"
(cd "$work/run" && XDG_DATA_HOME="$work/data" HOME="$work/home" \
  "$prefix/bin/tracewell-batch" masks photos --from via "$examples/via_region_data.json" --to out >/dev/null) ||
  fail "tracewell-batch masks failed from the installed prefix"
for photo in "$work"/run/photos/*.jpg; do
  name=$(basename "$photo" .jpg)
  [ -s "$work/run/out/masks/$name.png" ] || fail "no mask for $name"
done
[ -s "$work/data/tracewell/params.txt" ] || fail "the mask job was not prepared in the per-user data folder"
[ "$(listing)" = "$before" ] || fail "the installed programs wrote into their prefix"
echo "installed programs: every check passed"
