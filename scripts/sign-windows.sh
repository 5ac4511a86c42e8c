#!/usr/bin/env bash
# Signs one Windows program in place (Authenticode, SHA-256, osslsigncode)
# with the release certificate that the environment names:
#   SIGN_PKCS12          the PKCS#12 file with the code-signing certificate,
#                        its chain and its private key
#   SIGN_PASSWORD_FILE   a file holding the PKCS#12 file's password
#   SIGN_TIMESTAMP_URL   optional: an RFC 3161 time-stamping server, so the
#                        signature stays valid after the certificate expires
# The password goes to osslsigncode as a file, never on a command line. The
# file keeps its date. Without a timestamp the signing time is the source's
# date (SOURCE_DATE_EPOCH), so signing the same bytes again gives the same
# signed bytes.
# `make windows-package` calls it for the program, the uninstaller (through
# makensis's !uninstfinalize) and the installer (!finalize).
# Usage: scripts/sign-windows.sh <program.exe>
set -euo pipefail

fail() { echo "sign-windows: $*" >&2; exit 1; }
[[ $# -eq 1 && -f $1 ]] || fail "usage: sign-windows.sh <program.exe>"
[[ -n ${SIGN_PKCS12:-} && -f $SIGN_PKCS12 ]] || fail "SIGN_PKCS12 must name the PKCS#12 file"
[[ -n ${SIGN_PASSWORD_FILE:-} && -f $SIGN_PASSWORD_FILE ]] ||
  fail "SIGN_PASSWORD_FILE must name the file with the PKCS#12 password"

file=$1
signed=$(mktemp "$file.signing.XXXXXX")
trap 'rm -f "$signed"' EXIT
# osslsigncode will not write over an existing file.
rm -f "$signed"

args=(sign -pkcs12 "$SIGN_PKCS12" -readpass "$SIGN_PASSWORD_FILE" -h sha256 -n "Kelvo Utilities")
if [[ -n ${SIGN_TIMESTAMP_URL:-} ]]; then
  args+=(-ts "$SIGN_TIMESTAMP_URL")
elif [[ -n ${SOURCE_DATE_EPOCH:-} ]]; then
  args+=(-time "$SOURCE_DATE_EPOCH")
fi
out=$(osslsigncode "${args[@]}" -in "$file" -out "$signed" 2>&1) ||
  { echo "$out" >&2; fail "osslsigncode could not sign $file"; }
touch -r "$file" "$signed"
chmod --reference="$file" "$signed"
mv -f "$signed" "$file"
echo "sign-windows: signed $(basename "$file")"
