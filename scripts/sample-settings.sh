# Sourced by the screenshot scripts: sample_settings MMDIR prints a velk.ini with a few
# addresses and groups, so the pictured window is not empty and start-up asks nothing.
sample_settings() {
    local lines=("$1"
                 ":to" " 1 " "alice@example.org" ""
                 ":from" " 2 " "Anon User" "nym" ""
                 ":newsgroups" " 2 " "alt.test" "alt.privacy.anon-server" ""
                 ":siglines" "" "" "" ""
                 ":lasthops" " 1 " "Auto" ""
                 "Auto" "6" "None" "Anon User" "alt.test" "Auto"
                 "False" "False" "False" "True" "False" " 0 " "False" " 9 " ""
                 ":firsthops" " 1 " "Auto" "")
    printf '%s\r\n' "${lines[@]}"
}
