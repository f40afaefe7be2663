# readme_recipe TITLE: the lines of the README's first ```sh block after the paragraph that starts
# with **TITLE** (for example "Adding it to xscreensaver."), so that a test runs the recipe the
# user reads; nothing when there is none.
readme_recipe() {
  awk -v title="**$1**" 'index($0, title) == 1 { found = 1 }
    found && /^```sh$/ { inside = 1; next } inside && /^```$/ { exit } inside { print }' \
    "$(dirname "${BASH_SOURCE[0]}")/../README.md"
}
