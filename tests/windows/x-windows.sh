# Finding Wine's windows on the X server in DISPLAY and sending them keys
# with xdotool, as an operator would; sourced by the tests here.

# Waits for a shown top-level window of that title (xdotool matches without
# regard to case: "Korvel" and "korvel" alike) other than the ones given;
# prints its id, or nothing after two minutes.
new_window() {
  title=$1
  shift
  for _ in $(seq 1200); do
    for id in $(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null); do
      known=no
      for other in "$@"; do [ "$id" = "$other" ] && known=yes; done
      [ $known = no ] && { echo "$id"; return; }
    done
    sleep 0.1
  done
}
# Keys go to the window that has the focus, as from a keyboard.
keys() {
  xdotool windowfocus --sync "$1" 2>/dev/null || true
  shift
  xdotool "$@"
}
