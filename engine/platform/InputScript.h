#pragma once
// A script of player actions for tests and demos, one command per line (lines starting
// with '#' are comments):
//   wait S                     let S seconds pass
//   press PATH                 press the widget at the object path, as the pointer would (scroll
//                              views around it first scroll it into sight, as a player would)
//   press-if-shown PATH        the same when the widget is shown; nothing when it is not (for
//                              popups that come at random, such as accidents)
//   wait-for PATH [S]          wait until the object at PATH is shown, for at most S seconds (30);
//                              fails when it does not come (a popup that waits on the network)
//   tap X Y                    touch and lift one finger at a screen point
//   drag X1 Y1 X2 Y2 [S]       drag one finger from one point to another over S seconds (0.3)
//   pinch X Y FROM TO [S]      two fingers around a point, FROM to TO pixels apart, over S (0.3)
//   key NAME                   press and release a key (escape, enter, backspace, left, right,
//                              up, down, a, d, s, w)
//   pause | resume             the application is paused or resumed (as when a phone locks)
//   advance-clock S            the wall clock jumps S seconds ahead (time away)
//   screenshot FILE            write the window's picture as PNG (window only)
//   expect-text PATH TEXT      the text label (or text field) at PATH shows exactly TEXT
//   check-sizes TEXT CONTROL   every text shown is at least TEXT points and every control that can
//                              be pressed at least CONTROL points on its shorter side (points: CSS
//                              pixels in the browser, pixels in a window)
//   expect-width PATH FRACTION the object at PATH spans at least FRACTION of the screen's width
//   check-text-fits            the letters of every text shown stay inside its rectangle, on the
//                              screen and inside the mask around it
//   expect-lines PATH N        the text at PATH is drawn on N lines
//   expect-apart GAP PATH...   what each object named draws lies on the screen, at least GAP points
//                              from what the others draw; PATH/* names each child of PATH shown
//   wait-state S KEY TEXT      wait until the game's reported state KEY reads TEXT, for at most S
//                              seconds; fails when it does not (what a tutorial waits for, say)
//   tap-production N [RATE]    press the production control N times, RATE a second (all at once
//                              when RATE is missing or 0)
//   tap-world PATH [S]         tap the world object at PATH where the camera shows it; with S, wait
//                              up to S seconds for it to show on screen clear of the interface
//   quit                       quit through the normal quit path
// Points are pixels from the top-left corner of the window, as in a screenshot.

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Input.h"

namespace eng {

struct ScriptCommand {
    enum class Kind {
        Wait,
        WaitFor,
        Press,
        PressIfShown,
        // The same, skipped also when the widget cannot be pressed now (unusable or covered).
        PressIfUsable,
        Tap,
        Drag,
        Pinch,
        Key,
        Type,
        Pause,
        Resume,
        AdvanceClock,
        Screenshot,
        ExpectText,
        CheckSizes,
        ExpectWidth,
        CheckTextFits,
        ExpectLines,
        ExpectApart,
        WaitState,
        TapProduction,
        TapWorld,
        // The same, skipped when the object is missing, hidden or off screen.
        TapWorldIfShown,
        Quit
    };
    Kind kind = Kind::Wait;
    int line = 0;
    std::vector<double> numbers;
    std::string path;                // object path or file
    std::vector<std::string> paths;  // the objects a command names, when it names several
    std::string text;
    Key key = Key::Escape;
};

class InputScript {
public:
    // Absent, with "line N: ..." in `error`, when a line is not a command we know.
    static std::optional<std::vector<ScriptCommand>> Parse(const std::string& source, std::string& error);
    static std::optional<Key> KeyByName(const std::string& name);
};

}  // namespace eng
