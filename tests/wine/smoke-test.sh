#!/usr/bin/env bash
# Smoke test of blink-sentinel.exe under Wine, on a private X server with openbox as the window
# manager, trayer as the notification area and xmessage as another program. It drives the program
# as a person would (clicks, typing, the icon in the notification area, keys) and checks what the
# desktop shows, through X and through a probe that reads the window's Win32 state from inside the
# same Wine session.
#
#   tests/wine/smoke-test.sh <blink-sentinel.exe> <blink-sentinel-probe.exe> <output folder>
#
# The output folder keeps a screenshot of each page and of each step worth seeing, the memory the
# program takes after start, and the Wine prefix the test made. Every wait has a deadline and the
# whole run a watchdog; whatever the test starts is ended when it ends.
set -euo pipefail

exe=$(realpath "$1")
probe=$(realpath "$2")
out=$(realpath -m "$3")
wine=${BS_WINE:-/usr/lib/wine/wine64}
wineserver=${BS_WINESERVER:-/usr/lib/wine/wineserver}
watchdogSeconds=${BS_SMOKE_TIMEOUT:-300}

mkdir -p "$out"
rm -f "$out"/*.png "$out"/*.txt
export WINEPREFIX="$out/wine-prefix"
export WINEARCH=win64 WINEDEBUG=-all
# Never ask for Mono or Gecko, and never let a real browser open: Wine's browser helper is off.
export WINEDLLOVERRIDES="mscoree,mshtml=;winebrowser.exe=d"
rm -rf "$WINEPREFIX"

started=()
cleanup() {
    local status=$?
    trap - EXIT
    if [ -d "$WINEPREFIX" ]; then "$wineserver" -k >/dev/null 2>&1 || true; fi
    for pid in "${started[@]}"; do kill "$pid" >/dev/null 2>&1 || true; done
    for pid in "${started[@]}"; do wait "$pid" >/dev/null 2>&1 || true; done
    exit "$status"
}
trap cleanup EXIT
trap 'exit 124' TERM INT
# The watchdog ends the whole test, and so everything it started, if it hangs anywhere.
(
    trap 'kill "$sleeper" 2>/dev/null; exit 0' TERM
    sleep "$watchdogSeconds" &
    sleeper=$!
    wait "$sleeper"
    echo "FAIL: watchdog: the smoke test took more than $watchdogSeconds s" >&2
    kill -TERM $$
) &
started+=($!)

step() { echo "-- $*"; }
fail() {
    echo "FAIL: $*" >&2
    import -window root "$out/failure.png" >/dev/null 2>&1 || true
    exit 1
}
# poll <seconds> <command...>: runs the command until it succeeds or the time is up.
poll() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.2
    done
}

# A private display, which the server picks itself.
source "$(dirname "$0")/../../scripts/lib/xvfb.sh"
screenWidth=1024
screenHeight=768
startXvfb "${screenWidth}x${screenHeight}x24" "$out/xvfb.log" || fail "Xvfb did not start"
started+=("$xvfbPid")
# Openbox as configured, except that it gives no focus to a window that appears: Wine 8 gives its
# windows one shared _NET_WM_USER_TIME, the time of its last input, and no sign of whether a window
# shown was meant to take the focus, so openbox would focus every window Wine shows and Wine would
# accept. This way only the activation that the program asks of Windows moves the focus.
openboxRc="$out/openbox-rc.xml"
sed 's#<focusNew>yes</focusNew>#<focusNew>no</focusNew>#' /etc/xdg/openbox/rc.xml >"$openboxRc"
grep -q '<focusNew>no</focusNew>' "$openboxRc" || fail "openbox's configuration has no focusNew"
openbox --config-file "$openboxRc" >/dev/null 2>&1 &
started+=($!)
# A notification area of fixed pixel width: with a width on request Wine docks into a 2-pixel
# panel where its icon can be neither seen nor clicked.
trayer --edge top --align right --widthtype pixel --width 48 --height 24 >/dev/null 2>&1 &
started+=($!)
poll 10 xwininfo -name panel >/dev/null 2>&1 || fail "trayer did not start"

step "a fresh Wine prefix"
timeout 120 "$wine" wineboot -i >/dev/null 2>&1 || fail "wineboot failed"
timeout 60 "$wineserver" -w || true
# Windows links its dialog font to a Chinese font for the characters it lacks; Wine's links name
# Windows' own font files, so the test gives Tahoma the Chinese font it has. Message boxes then
# show their texts; without the link the characters are right but drawn as empty boxes.
timeout 60 "$wine" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
    /v Tahoma /t REG_MULTI_SZ /d "wqy-microhei.ttc,WenQuanYi Micro Hei" /f >/dev/null 2>&1 ||
    fail "could not link Tahoma to a Chinese font"

windowsPath() { echo "Z:${1//\//\\}"; }

step "the .exe carries the program icon and the version block"
ico=$(realpath "$(dirname "$0")/../../resources/icon/blink-sentinel.ico")
resources=$(timeout 30 "$wine" "$probe" resources "$(windowsPath "$exe")" "$(windowsPath "$ico")" \
    2>/dev/null | tr -d '\r')
echo "$resources" | tee "$out/resources.txt"
for expected in "icons=1 icon=80x80x32 sameAsIco=1" "fileVersion=1.0.0.0 productVersion=1.0.0.0" \
    "ProductName=眨眼哨兵 (" "FileDescription=眨眼哨兵 (" "Comments=眨眼哨兵 ("; do
    [[ $resources == *"$expected"* ]] || fail "the resources lack '$expected'"
done

probeState() { timeout 30 "$wine" "$probe" state 2>/dev/null | tr -d '\r'; }
# The program's main window: the one of its X windows that has the window's size.
findWindow() {
    local id
    for id in $(xdotool search --classname blink-sentinel.exe 2>/dev/null); do
        if xwininfo -id "$id" 2>/dev/null | grep -q "Width: 287" &&
            xwininfo -id "$id" 2>/dev/null | grep -q "Height: 345"; then
            echo "$id"
            return 0
        fi
    done
    return 1
}
mapped() { xwininfo -id "$window" 2>/dev/null | grep -q "Map State: IsViewable"; }
unmapped() { ! mapped; }
position() {
    xwininfo -id "$window" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
        END {print x "," y}'
}
netState() { xprop -id "$window" _NET_WM_STATE 2>/dev/null || true; }
isAbove() { netState | grep -q _NET_WM_STATE_ABOVE; }
notAbove() { ! isAbove; }
iconic() { xprop -id "$window" WM_STATE 2>/dev/null | grep -q "window state: Iconic"; }
# A taskbar offers every window that the window manager has and that does not skip the taskbar.
inTaskbar() { xprop -id "$window" WM_STATE >/dev/null 2>&1 && ! netState | grep -q SKIP_TASKBAR; }
notInTaskbar() { netState | grep -q _NET_WM_STATE_SKIP_TASKBAR; }
minimisedWithEntry() { iconic && inTaskbar; }
# The X window that has the keyboard focus, as the window manager reports it, in decimal.
activeWindow() { printf '%d\n' "$(xprop -root _NET_ACTIVE_WINDOW | awk '{print $NF}')"; }
# The icon Wine docks into trayer: an explorer.exe window of icon size inside the panel.
trayIcon() {
    xwininfo -root -tree | awk '/"explorer.exe" "explorer.exe"/ {
        split($0, parts, ")  "); split(parts[2], geometry, " ");
        split(geometry[1], size, /[x+]/); split(geometry[2], place, "+");
        if (!found && size[1] > 8 && size[1] <= 32 && size[2] > 8 && place[3] < 24)
            {print place[2] + int(size[1] / 2), place[3] + int(size[2] / 2); found = 1}
    }'
}
hasTrayIcon() { [ -n "$(trayIcon)" ]; }
noTrayIcon() { [ -z "$(trayIcon)" ]; }
doubleClickTrayIcon() {
    local at
    at=$(trayIcon)
    [ -n "$at" ] || fail "no icon in the notification area to double-click"
    # shellcheck disable=SC2086
    xdotool mousemove $at click --repeat 2 --delay 100 1
}
# Clicks a place given in window coordinates.
click() {
    xdotool mousemove --window "$window" "$1" "$2" click 1
    sleep 0.3
}
# Whether the picture box at window place (x, y, width, height) shows another frame within a few
# seconds: the animation runs on the backend's wakeups.
pictureMoves() {
    local at crop first
    at=$(position)
    crop="${3}x${4}+$((${at%,*} + $1))+$((${at#*,} + $2))"
    first="$out/picture-first.png"
    import -window root -crop "$crop" +repage "$first"
    for _ in $(seq 1 15); do
        sleep 0.2
        import -window root -crop "$crop" +repage "$out/picture-next.png"
        if [ "$(compare -metric AE "$first" "$out/picture-next.png" null: 2>&1 || true)" != 0 ]; then
            rm -f "$first" "$out/picture-next.png"
            return 0
        fi
    done
    return 1
}
shot() {
    local at
    at=$(position)
    import -window root -crop "287x345+${at%,*}+${at#*,}" +repage "$out/$1.png"
}
expectState() {
    local state
    state=$(probeState)
    [[ $state == *"$1"* ]] || fail "expected '$1' in the window's state, got '$state'"
}

# Places in window coordinates: the template's places inside the tab control, which stands at
# (2, 2), to the middle of each control.
descriptionLink=(62 314)
blogLink=(147 314)
authorLink=(236 314)
intervalBox=(124 198)
intervalBoxArrow=(151 198)
startButton=(149 269)
descriptionBackLink=(197 318)
authorBackLink=(149 318)
countdownBackLink=(212 318)
hideToTrayLink=(137 318)
minimizeButton=(231 12)
titleStrip=(100 12)
homePicture=(93 49 100 80)

startProgram() {
    launchedAt=$SECONDS
    (cd "$out" && exec timeout 200 "$wine" "$exe") &
    app=$!
    started+=("$app")
    windowOrEnded() { findWindow >/dev/null || ! kill -0 "$app" 2>/dev/null; }
    poll 30 windowOrEnded || fail "the window did not appear"
    if ! kill -0 "$app" 2>/dev/null; then
        local code=0
        wait "$app" || code=$?
        fail "the program ended with exit code $code before its window appeared"
    fi
    window=$(findWindow) || fail "the window went away as it appeared"
    poll 10 mapped || fail "the window was not shown"
}

# Ends the program with the keys given, and checks its exit code.
expectExit() {
    local code=0
    ended() { ! kill -0 "$app" 2>/dev/null; }
    poll 20 ended || fail "the program did not end after $1"
    wait "$app" || code=$?
    [ "$code" -eq 0 ] || fail "exit code $code after $1"
    # The key that closed this program was released on a window that no longer exists, so the
    # release failed and the key stays down on the display: the next program would find Esc held
    # and close at once. Release it for the display, and start the next program on a fresh server.
    xdotool keyup Escape keyup alt keyup F4 2>/dev/null || true
    timeout 30 "$wineserver" -w || true
}

step "start: the window appears at the lower right at 287 x 345"
startProgram
echo "window shown $((SECONDS - launchedAt)) s after the launch"
expected="$((screenWidth - 287)),$((screenHeight - 345 - 40))"
atExpected() { [ "$(position)" = "$expected" ]; }
poll 5 atExpected || fail "the window stands at $(position), not at $expected"
expectState "visible=1 iconic=0 topmost=0 enabled=1 rect=$expected,287,345 owned=1"
netState | grep -q _NET_WM_STATE_SKIP_TASKBAR || fail "the window has a taskbar entry"
# Only the start of the property is read: xprop may then end on a closed pipe, which is no failure.
icon=$(xprop -id "$window" _NET_WM_ICON 2>/dev/null | head -c 200 || true)
[[ $icon == *CARDINAL* ]] || fail "the window has no icon"
noTrayIcon || fail "an icon is in the notification area at start"
sleep 1
timeout 30 "$wine" "$probe" memory 2>/dev/null | tr -d '\r' | tee "$out/memory.txt"
# Wine's ANSI code page is 1252 unless the locale says otherwise: the texts in the screenshots
# then read right only because every one of them goes through the wide calls.
codePage=$(timeout 30 "$wine" "$probe" codepage 2>/dev/null | tr -d '\r')
echo "ANSI code page $codePage" | tee "$out/codepage.txt"
shot home
pictureMoves "${homePicture[@]}" || fail "the home page's picture does not move"

step "pages: description and author, and back"
click "${descriptionLink[@]}"
sleep 0.5
shot description
click "${descriptionBackLink[@]}"
click "${authorLink[@]}"
sleep 0.5
shot author
click "${authorBackLink[@]}"
sleep 0.5
shot home-again

step "start with an empty interval: a task-modal message box, its texts in the right characters"
click "${intervalBox[@]}"
xdotool key End BackSpace BackSpace BackSpace BackSpace
click "${startButton[@]}"
dialogShown() { timeout 30 "$wine" "$probe" dialog >/dev/null 2>&1; }
poll 10 dialogShown || fail "no message box"
dialog=$(timeout 30 "$wine" "$probe" dialog 2>/dev/null | tr -d '\r')
[ "$dialog" = "$(printf 'caption=提示 :\ntext=请选择间隔时间')" ] ||
    fail "the message box reads '$dialog'"
expectState "enabled=0"
# The box's own message loop goes on delivering the wakeups of the pictures.
pictureMoves "${homePicture[@]}" || fail "the picture stands still while the message box is up"
import -window root "$out/message-box.png"
box=$(xdotool search --name "提示" | head -1)
[ -n "$box" ] || fail "the message box has no X window"
xdotool key --window "$box" Return 2>/dev/null || true
dialogGone() { ! dialogShown; }
poll 10 dialogGone || fail "the message box did not close"
expectState "enabled=1"

step "countdown of 0.1 minutes typed into the interval box, hidden to the notification area"
click "${intervalBox[@]}"
xdotool key End BackSpace BackSpace BackSpace BackSpace
xdotool type --delay 50 "0.1"
sleep 0.3
shot interval-typed
click "${startButton[@]}"
# Hidden at once: a reminder comes every six seconds from the start.
click "${hideToTrayLink[@]}"
poll 5 unmapped || fail "the window did not hide"
poll 5 hasTrayIcon || fail "no icon in the notification area after hiding"
expectState "visible=0"

step "another program's window takes the keyboard focus"
xmessage -geometry +20+300 "another program" >/dev/null 2>&1 &
started+=($!)
otherShown() {
    other=$(xdotool search --onlyvisible --classname xmessage 2>/dev/null | head -1)
    [ -n "$other" ]
}
poll 10 otherShown || fail "the other program's window did not appear"
otherActive() { [ "$(activeWindow)" = "$other" ]; }
# A click, as the user gives the other program the focus.
activateOther() {
    xdotool mousemove --window "$other" 5 5 click 1 >/dev/null 2>&1 || true
    sleep 0.2
    otherActive
}
poll 5 activateOther || fail "the other program's window could not be activated"
unmapped || fail "the reminder came before the other program had the focus"

step "the reminder brings the hidden window back above all others, leaving the focus where it is"
poll 10 mapped || fail "the reminder did not bring the window back"
poll 5 isAbove || fail "the window came back without _NET_WM_STATE_ABOVE: $(netState)"
expectState "visible=1 iconic=0 topmost=1"
expectState "foreground=0"
hasTrayIcon || fail "the reminder removed the icon"
otherActive || fail "the reminder took the focus: the active window is $(activeWindow), not $other"
shot reminder

step "minimised, with the focus in the other program: the reminder restores the window above all"
# Wine 8 restores a minimised window by mapping its X window again, which openbox takes as a
# request to activate it, and Wine accepts the focus offered: where the focus goes here is not the
# program's doing, so it is not checked.
click "${minimizeButton[@]}"
poll 5 unmapped || fail "minimising did not hide the window"
poll 5 activateOther || fail "the other program's window could not be activated"
unmapped || fail "the reminder came before the other program had the focus"
poll 10 mapped || fail "the reminder did not bring the minimised window back"
poll 5 isAbove || fail "the window came back without _NET_WM_STATE_ABOVE: $(netState)"
expectState "visible=1 iconic=0 topmost=1"

step "a double-click on the icon removes it, the window staying"
doubleClickTrayIcon
poll 5 noTrayIcon || fail "the double-click left the icon"
mapped || fail "the window went away"
shot countdown

step "back to the home page: the countdown stops and the window leaves the topmost band"
click "${countdownBackLink[@]}"
poll 5 notAbove || fail "the window stayed above the others: $(netState)"
expectState "topmost=0"

step "minimising hides the window and puts the icon in the notification area"
before=$(position)
click "${minimizeButton[@]}"
poll 5 unmapped || fail "minimising did not hide the window"
poll 5 hasTrayIcon || fail "no icon in the notification area after minimising"
expectState "visible=0 iconic=1"
import -window root -crop 48x24+$((screenWidth - 48))+0 +repage "$out/notification-area.png"

step "a shell that restarts gets the icon back (TaskbarCreated)"
timeout 30 "$wine" "$probe" tray-drop >/dev/null 2>&1 || fail "the probe could not remove the icon"
poll 5 noTrayIcon || fail "the icon did not go"
timeout 30 "$wine" "$probe" taskbar-created >/dev/null 2>&1 || fail "the probe could not broadcast"
poll 5 hasTrayIcon || fail "the program did not put its icon back"

step "a double-click on the icon brings the window back and removes the icon"
doubleClickTrayIcon
poll 5 mapped || fail "the double-click did not bring the window back"
poll 5 noTrayIcon || fail "the double-click left the icon"
expectState "visible=1 iconic=0"
# openbox places a window that Wine maps again after it was hidden while minimised, so its
# place is openbox's choice here; on Windows it returns to where it stood.
echo "before minimising at $before, back at $(position)"

step "minimising through the window manager does the same"
xdotool windowminimize "$window"
poll 5 unmapped || fail "minimising through the window manager did not hide the window"
poll 5 hasTrayIcon || fail "no icon in the notification area after the window manager minimised"
expectState "visible=0 iconic=1"
doubleClickTrayIcon
poll 5 mapped || fail "the double-click did not bring the window back"
poll 5 noTrayIcon || fail "the double-click left the icon"
expectState "visible=1 iconic=0"

step "no notification area takes the icon: minimised, the window stays with a taskbar entry"
# The probe takes the icon's place with a hidden icon of the window's own, so that the shell
# refuses the program's icon as it would with no notification area; nothing of the window shows in
# the notification area. Twice: first the icon is new, then the program asks for it again.
timeout 30 "$wine" "$probe" tray-block >/dev/null 2>&1 || fail "the probe could not block the icon"
for round in 1 2; do
    notInTaskbar || fail "the shown window has a taskbar entry: $(netState)"
    click "${minimizeButton[@]}"
    poll 5 minimisedWithEntry ||
        fail "round $round: no minimised window with a taskbar entry: $(netState)"
    expectState "visible=1 iconic=1"
    noTrayIcon || fail "an icon is in the notification area"
    if xwininfo -root -tree | grep -q '"Wine System Tray"'; then
        fail "Wine's own notification area holds the icon"
    fi
    # Restored from its taskbar entry: the taskbar asks the window manager to activate it.
    xdotool windowactivate "$window" 2>/dev/null || true
    poll 5 mapped || fail "round $round: restoring from the taskbar did not bring the window back"
    expectState "visible=1 iconic=0"
    poll 5 notInTaskbar ||
        fail "round $round: the taskbar entry stayed after the restore: $(netState)"
done

step "the notification area comes back (TaskbarCreated): the icon returns, the window stays"
timeout 30 "$wine" "$probe" tray-drop >/dev/null 2>&1 || fail "the probe could not remove its icon"
timeout 30 "$wine" "$probe" taskbar-created >/dev/null 2>&1 || fail "the probe could not broadcast"
poll 5 hasTrayIcon || fail "the program did not put its icon back"
mapped || fail "the window went away"
expectState "visible=1 iconic=0"
notInTaskbar || fail "the window has a taskbar entry: $(netState)"
doubleClickTrayIcon
poll 5 noTrayIcon || fail "the double-click left the icon"

step "a drag on the title moves the window"
from=$(position)
xdotool mousemove --window "$window" "${titleStrip[@]}" mousedown 1
for _ in 1 2 3 4; do
    xdotool mousemove_relative -- -10 -5
    sleep 0.1
done
xdotool mouseup 1
sleep 0.5
to=$(position)
if [ "$((${from%,*} - ${to%,*}))" -ne 40 ] || [ "$((${from#*,} - ${to#*,}))" -ne 20 ]; then
    fail "the drag moved the window from $from to $to, not by (-40, -20)"
fi

step "the blog link opens no browser and changes nothing"
clientsBefore=$(xdotool search --onlyvisible --name "" 2>/dev/null | sort | tr '\n' ' ')
stateBefore=$(probeState)
click "${blogLink[@]}"
sleep 2
kill -0 "$app" 2>/dev/null || fail "the program ended after the link"
[ "$(probeState)" = "$stateBefore" ] || fail "the link changed the window: $(probeState)"
clientsAfter=$(xdotool search --onlyvisible --name "" 2>/dev/null | sort | tr '\n' ' ')
[ "$clientsAfter" = "$clientsBefore" ] || fail "a window opened after the link"
# Only a browser of this run counts: other programs on the machine may open theirs meanwhile.
browserStarted() {
    local pid environment
    for pid in $(pgrep -f -i "winebrowser|xdg-open" || true); do
        environment=$(tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null || true)
        grep -qxF "WINEPREFIX=$WINEPREFIX" <<<"$environment" && return 0
    done
    return 1
}
browserStarted && fail "a browser was started"
shot after-link

step "Esc with the interval list open closes the list, not the window"
listShown() {
    local id
    for id in $(xdotool search --onlyvisible --classname blink-sentinel.exe 2>/dev/null); do
        xwininfo -id "$id" 2>/dev/null | grep -q "Width: 51" && return 0
    done
    return 1
}
listHidden() { ! listShown; }
click "${intervalBoxArrow[@]}"
poll 5 listShown || fail "the interval list did not open"
shot interval-list
xdotool key Escape
poll 5 listHidden || fail "Esc did not close the interval list"
sleep 0.5
kill -0 "$app" 2>/dev/null || fail "Esc with the list open closed the window"

step "Shift+Esc leaves the window open; Esc ends the program with exit code 0"
xdotool key --window "$window" shift+Escape 2>/dev/null || true
sleep 1
kill -0 "$app" 2>/dev/null || fail "Shift+Esc closed the window"
xdotool key --window "$window" Escape 2>/dev/null || true
expectExit Esc

step "Alt+F4 ends the program with exit code 0"
startProgram
xdotool key --window "$window" alt+F4 2>/dev/null || true
expectExit Alt+F4

echo "PASS: the Wine smoke test; screenshots in $out"
