# appstreamcli's judgement of the metainfo, for the tests that hold it: `validate_metainfo
# validate FILE`, or `validate_metainfo validate-tree DIR` for an installed tree (which also finds
# the desktop entry it launches). Every hint fails, the pedantic ones too, but one:
# cid-desktopapp-is-not-rdns, since an id in reverse domain-name form needs a domain, and the
# project has no public address yet. On a failure, appstreamcli's report is on standard output.
validate_metainfo() {
  local report rc=0
  report=$(appstreamcli "$1" --pedantic --no-net --explain \
    --override=cid-desktopapp-is-not-rdns=pedantic "$2" 2>&1) || rc=$?
  if [ "$rc" -ne 0 ] || grep -E '^ *[EWIP]: ' <<<"$report" | grep -qv ' cid-desktopapp-is-not-rdns '; then
    echo "$report"
    return 1
  fi
}
