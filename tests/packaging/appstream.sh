# SPDX-FileCopyrightText: 2026 Progetto Quotello
# SPDX-License-Identifier: GPL-3.0-or-later
# The AppStream check shared by the packaging scripts, sourced by them.
# Quotello has no web site, so its metadata names no homepage. AppStream 1.0 (Debian 13) warns
# about that, which fails validation: there it is lowered to a note, and every other warning
# still fails. AppStream 0.16 (Debian 12) has no such check and refuses to lower a tag it does not
# know: there the plain validation runs. Messages are read in English, whatever the user's locale.
# Usage: valida_appstream validate|validate-tree PATH; prints the validator's report on failure.
valida_appstream() {
  local rapporto
  rapporto=$(LC_ALL=C appstreamcli "$1" --no-net --override=url-homepage-missing=info "$2" 2>&1) && return 0
  if grep -q "'url-homepage-missing' is not recognized" <<<"$rapporto"; then
    rapporto=$(LC_ALL=C appstreamcli "$1" --no-net "$2" 2>&1) && return 0
  fi
  echo "$rapporto"
  return 1
}
