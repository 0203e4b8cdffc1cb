/*
 * Turns script text into commands and plays them against a running Application. ParseScript checks
 * the syntax and ranges of each line up front, so Execute can use the fields of a command without
 * checking them again. Run draws a first screen, then passes the commands in order to Execute,
 * which resolves targets, injects synthetic input through InputFrame, or compares the program's
 * state with what the script expects. A failure travels back as a text that Run prefixes with the
 * script name and line.
 */
#include "engine/app/ScriptRunner.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/app/Application.h"
#include "engine/app/ScriptTargets.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// Synthetic input uses one touch pointer, so hover ends with each release
// and runs do not depend on where a mouse was left.
constexpr int SCRIPT_POINTER = 1 << 20;  // apart from the mouse (0) and real fingers
constexpr int DRAG_STEPS = 8;

// Carriage returns count as blanks, so scripts with Windows line ends read the same. A string of
// blanks alone becomes empty.
std::string Trim(const std::string& s) {
    std::size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    std::size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

std::string Unquote(const std::string& s) {
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
    return s;
}

// Accepts the string only if the number uses all of it: "1.5" passes, while "1.5s" stops before
// the "s" without reaching the end and is refused. The classic locale keeps the point as decimal
// sign whatever the global locale is.
bool ParseDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    std::istringstream in(s);
    in.imbue(std::locale::classic());
    in >> out;
    return in && in.eof() && std::isfinite(out);
}

bool ParseDigits(const std::string& s, long long& out) {
    // Nine digits at most, so the largest value is 999999999 and stoll cannot overflow. Signs and
    // blanks fail the digit check below.
    if (s.empty() || s.size() > 9) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    out = std::stoll(s);
    return true;
}

// Splits "TARGET TEXT": a quoted target may hold spaces; the text is what
// follows the single separating space, verbatim.
bool SplitTargetAndText(const std::string& rest, std::string& target, std::string& text) {
    if (!rest.empty() && rest.front() == '"') {
        std::size_t close = rest.find('"', 1);
        if (close == std::string::npos) return false;
        target = rest.substr(1, close - 1);
        text = close + 1 < rest.size() ? rest.substr(close + 2 <= rest.size() ? close + 2 : rest.size()) : "";
        // The closing quote must end the line or be followed by a space. In "text:PLAY AGAIN" Go,
        // quotes included, the closing quote is at 16, the space at 17, and the text starts at 18.
        return close + 1 >= rest.size() || rest[close + 1] == ' ';
    }
    std::size_t space = rest.find(' ');
    target = rest.substr(0, space);
    // With no space the text is empty, which is valid: type then just clears the field, and
    // expect-text expects an empty text.
    text = space == std::string::npos ? "" : rest.substr(space + 1);
    return true;
}

// "\n" is a line break and "\\" a backslash, so that a text of several
// lines fits on one line of a script; any other backslash stays.
std::string UnescapeLineBreaks(const std::string& text) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == '\\')) {
            // The increment consumes both characters of the pair, so a doubled backslash followed
            // by "n" gives a backslash and an "n", not a line break.
            result += text[++i] == 'n' ? '\n' : '\\';
        } else {
            result += text[i];
        }
    }
    return result;
}

// Climbs from e through its parents. An element counts as inside its own subtree, and a null e is
// inside none.
bool IsInSubtree(const Element* root, const Element* e) {
    for (; e; e = e->GetParent())
        if (e == root) return true;
    return false;
}

}  // namespace

// Appends to commands without clearing it, and on failure the commands of the earlier lines stay
// in it.
bool ParseScript(const std::string& script, std::vector<ScriptCommand>& commands, std::string& error) {
    std::istringstream in(script);
    std::string raw;
    int lineNumber = 0;
    while (std::getline(in, raw)) {
        ++lineNumber;
        // Trimming the whole line also removes blanks at the end of a TEXT, so a script cannot
        // type or expect trailing spaces.
        std::string line = Trim(raw);
        if (line.empty() || line.front() == '#') continue;
        auto fail = [&](const std::string& why) {
            error = std::to_string(lineNumber) + ": " + why;
            return false;
        };
        ScriptCommand c;
        c.line = lineNumber;
        std::size_t space = line.find_first_of(" \t");
        c.name = line.substr(0, space);
        std::string rest = space == std::string::npos ? "" : Trim(line.substr(space + 1));
        const std::string& n = c.name;
        if (n == "click" || n == "press" || n == "release" || n == "expect" || n == "expect-gone") {
            // Quotes are optional here because the target is the whole rest of the line: text:PLAY
            // AGAIN works with or without them.
            c.target = Unquote(rest);
            if (c.target.empty()) return fail(n + " needs a TARGET");
        } else if (n == "drag") {
            std::istringstream words(rest);
            std::vector<std::string> w;
            for (std::string word; words >> word;) w.push_back(word);
            double dx = 0, dy = 0;
            if (w.size() < 3 || !ParseDouble(w[w.size() - 2], dx) || !ParseDouble(w.back(), dy))
                return fail("drag needs TARGET DX DY");
            std::size_t cut = rest.rfind(w[w.size() - 2]);
            // Finds where DX starts by searching backwards from just before DY, which matters when
            // both are equal. In "name:Box 10 10" DY is at 12, so the search from 11 finds DX at 9
            // and the target is "name:Box". Cutting the original string, not joining the words,
            // keeps repeated spaces inside the target.
            cut = rest.rfind(w[w.size() - 2], rest.rfind(w.back()) - 1);
            c.target = Unquote(Trim(rest.substr(0, cut)));
            c.dx = static_cast<float>(dx);
            c.dy = static_cast<float>(dy);
        } else if (n == "tap") {
            std::istringstream words(rest);
            std::string xs, ys, extra;
            // The third word only catches surplus input; it must stay empty for the line to be
            // accepted.
            words >> xs >> ys >> extra;
            double fx = -1, fy = -1;
            if (!ParseDouble(xs, fx) || !ParseDouble(ys, fy) || !extra.empty() || fx < 0 || fx > 1 ||
                fy < 0 || fy > 1)
                return fail("tap needs FX FY, two fractions of the window from 0 to 1");
            c.dx = static_cast<float>(fx);
            c.dy = static_cast<float>(fy);
        } else if (n == "type" || n == "expect-text") {
            if (!SplitTargetAndText(rest, c.target, c.text) || c.target.empty())
                return fail(n + " needs TARGET TEXT");
            // Only expect-text is unescaped; type sends its backslashes as they are written.
            if (n == "expect-text") c.text = UnescapeLineBreaks(c.text);
        } else if (n == "key") {
            static const char* const keys[] = {"back", "enter", "tab", "0", "1", "2", "3",
                                               "4",    "5",     "6",   "7", "8", "9"};
            bool known = false;
            for (const char* k : keys) known |= rest == k;
            if (!known) return fail("key needs back, enter, tab or a digit, not \"" + rest + "\"");
            c.text = rest;
        } else if (n == "wait") {
            if (!ParseDouble(rest, c.number) || c.number < 0 || c.number > 86400)
                return fail("wait needs seconds (a number from 0 to 86400), not \"" + rest + "\"");
        } else if (n == "time-scale") {
            if (!ParseDouble(rest, c.number) || c.number < 0 || c.number > 100)
                return fail("time-scale needs a number from 0 to 100, not \"" + rest + "\"");
        } else if (n == "frames") {
            long long count = 0;
            if (!ParseDigits(rest, count)) return fail("frames needs a whole number, not \"" + rest + "\"");
            // A count of at most nine digits is held exactly by a double, so the cast back in
            // Execute loses nothing.
            c.number = static_cast<double>(count);
        } else if (n == "size") {
            std::istringstream words(rest);
            std::string ws, hs, extra;
            words >> ws >> hs >> extra;
            long long w = 0, h = 0;
            if (!ParseDigits(ws, w) || !ParseDigits(hs, h) || !extra.empty() || w < 1 || h < 1 || w > 16384 ||
                h > 16384)
                return fail("size needs W H, two whole numbers from 1 to 16384");
            c.width = static_cast<int>(w);
            c.height = static_cast<int>(h);
        } else if (n == "expect-sounds") {
            // An empty list is accepted and means that no sound may have started.
            c.text = rest;
        } else if (n == "drop") {
            if (rest.empty()) return fail("drop needs a FILE");
            c.text = Unquote(rest);
        } else if (n == "dump") {
            if (!rest.empty()) return fail("dump takes nothing after it");
        } else if (n == "expect-log" || n == "expect-clipboard") {
            if (rest.empty()) return fail(n + " needs a TEXT");
            c.text = rest;
        } else if (n == "clipboard") {
            c.text = UnescapeLineBreaks(rest);

        } else if (n == "screenshot") {
            if (rest.empty()) return fail("screenshot needs a FILE");
            c.text = Unquote(rest);
        } else {
            return fail("unknown command \"" + n + "\"");
        }
        commands.push_back(std::move(c));
    }
    return true;
}

ScriptRunner::ScriptRunner(Application& application, std::ostream& output, std::ostream& errors)
    : app(application), out(output), err(errors) {}

int ScriptRunner::Run(const std::vector<ScriptCommand>& commands, const std::string& name) {
    scriptName = name;
    // The first screen, started and drawn, before the first line.
    app.RunOneFrame(0.0);
    app.Settle();
    // Stays 0 when the program quits during its first frames, before a script line has run.
    int quitLine = 0;
    for (const ScriptCommand& c : commands) {
        if (app.IsQuitting()) {
            err << scriptName << ":" << c.line << ": the program has already quit (at line " << quitLine
                << ")\n";
            return 1;
        }
        std::string failure;
        if (!Execute(c, failure)) {
            err << scriptName << ":" << c.line << ": " << c.name << ": " << failure << "\n";
            return 1;
        }
        if (app.IsQuitting()) quitLine = c.line;
    }
    out.flush();
    return app.IsQuitting() ? app.GetExitCode() : 0;
}

// A note goes to the error stream but does not fail the command or change the result of Run.
void ScriptRunner::Warn(const ScriptCommand& c, const std::string& message) {
    err << scriptName << ":" << c.line << ": note: " << message << "\n";
}

// On failure element is null and failure holds the reason. Without mustBeActive an inactive
// element is returned too, and the caller has to check it.
bool ScriptRunner::Resolve(const std::string& target, Element*& element, std::string& failure,
                           bool mustBeActive) {
    element = ResolveTarget(app.GetSceneManager(), target, failure);
    if (!element) return false;
    if (mustBeActive && !element->IsActiveInHierarchy()) {
        failure = "\"" + target + "\" is not active";
        element = nullptr;
        return false;
    }
    return true;
}

void ScriptRunner::InputFrame(const std::function<void()>& inject) {
    app.RunOneFrame(1.0 / 60.0, inject);
    app.Settle();
}

// Picks the branch by command name. Commands that act on an element or a point run frames before
// returning, so the next line sees their effect; the checks run no frame and look at the state as
// it stands.
bool ScriptRunner::Execute(const ScriptCommand& c, std::string& failure) {
    const std::string& n = c.name;
    Element* e = nullptr;
    if (n == "click" || n == "press" || n == "release" || n == "drag" || n == "type") {
        if (!Resolve(c.target, e, failure, true)) return false;
        Vec2 centre = e->GetRectTransform().GetWorldRect().Center();
        // The raycast serves only the notes below. The input is sent to the centre in either case,
        // as a real pointer would be.
        Element* hit = Input::Raycast(centre);
        if (!hit)
            Warn(c, "nothing at the centre of \"" + c.target + "\" takes the pointer");
        else if (!IsInSubtree(e, hit) && !IsInSubtree(hit, e))
            Warn(c, "the centre of \"" + c.target + "\" is covered by \"" + hit->GetPath() + "\"");
        Input::SetPointerIsTouch(SCRIPT_POINTER, true);
        if (n == "press") {
            // The pointer stays down after this command, so later lines can check the held state
            // until a release, which may name another target.
            InputFrame([&] { Input::PointerDown(centre, SCRIPT_POINTER); });
        } else if (n == "release") {
            InputFrame([&] { Input::PointerUp(centre, SCRIPT_POINTER); });
        } else if (n == "drag") {
            // DX, DY are in the units the target is laid out in (reference
            // pixels under a canvas), turned into output pixels.
            Vec2 scale{1, 1};
            if (Element* parent = e->GetParent()) scale = parent->GetRectTransform().GetWorldScale();
            // A DX of 30 under a parent of scale 2 becomes 60 output pixels, reached in eight
            // moves of 7.5. The parent's scale is used because an element's position is measured
            // in its parent's units.
            Vec2 delta{c.dx * scale.x, c.dy * scale.y};
            InputFrame([&] { Input::PointerDown(centre, SCRIPT_POINTER); });
            // Each move has a frame of its own, so the program sees a gradual motion. The last
            // step equals the full delta, so the release happens where the pointer already is. A
            // drag takes ten input frames in all.
            for (int step = 1; step <= DRAG_STEPS; ++step) {
                Vec2 p = centre + delta * (static_cast<float>(step) / DRAG_STEPS);
                InputFrame([&] { Input::PointerMove(p, SCRIPT_POINTER); });
            }
            Vec2 end = centre + delta;
            InputFrame([&] { Input::PointerUp(end, SCRIPT_POINTER); });
        } else {
            // Serves click and type alike: press and release arrive within one frame, and for type
            // this click is what gives the field its focus.
            InputFrame([&] {
                Input::PointerDown(centre, SCRIPT_POINTER);
                Input::PointerUp(centre, SCRIPT_POINTER);
            });
        }
        if (n == "type") {
            Element* owner = Input::GetFocusOwner();
            // The focus may belong to a child or a parent of the target, so a script can name the
            // field or the element around it. Focus left on an unrelated field fails here, before
            // text goes to the wrong place.
            if (!owner || (!IsInSubtree(e, owner) && !IsInSubtree(owner, e))) {
                failure = "\"" + c.target + "\" does not take text input";
                return false;
            }
            InputFrame([&] {
                // Clear the field as a user would, in one step whatever its
                // length (select all, delete), then type: the text goes
                // through the field's own filters and limits.
                Input::KeyDown(KeyEvent{Key::SelectAll, false, true});
                Input::KeyDown(KeyEvent{Key::Backspace});
                // An empty text leaves the field cleared.
                if (!c.text.empty()) Input::TextInput(c.text);
            });
        }
        return true;
    }
    if (n == "tap") {
        // A press and release at a point of the window, whatever lies there
        // (random taps of a fuzz run).
        Vec2 point{c.dx * static_cast<float>(app.GetOutputWidth()),
                   c.dy * static_cast<float>(app.GetOutputHeight())};
        Input::SetPointerIsTouch(SCRIPT_POINTER, true);
        InputFrame([&] {
            Input::PointerDown(point, SCRIPT_POINTER);
            Input::PointerUp(point, SCRIPT_POINTER);
        });
        return true;
    }
    if (n == "key") {
        InputFrame([&] {
            if (c.text == "back") {
                Input::KeyDown(KeyEvent{Key::Back});
                Input::KeyUp(Key::Back);
            } else if (c.text == "enter") {
                Input::KeyDown(KeyEvent{Key::Enter});
            } else if (c.text == "tab") {
                Input::KeyDown(KeyEvent{Key::Tab});
            } else {
                // "7" gives 7 and so the seventh key after Digit0, which needs the digit keys to
                // be consecutive in the Key enum.
                int digit = c.text[0] - '0';
                Input::KeyDown(KeyEvent{static_cast<Key>(static_cast<int>(Key::Digit0) + digit)});
                // A keyboard also types the digit into a focused field.
                if (Input::GetFocus()) Input::TextInput(c.text);
            }
        });
        return true;
    }
    if (n == "wait" || n == "frames") {
        // Seconds become frames of 1/60 s, rounded to the nearest: 0.5 gives 30 frames, 0.01 gives
        // 1 and 0.005 gives none. Unlike the input commands, no Settle follows.
        long long frames = n == "wait" ? std::llround(c.number * 60.0) : static_cast<long long>(c.number);
        // Stops early once the program quits; Run then decides whether that is an error.
        for (long long i = 0; i < frames && !app.IsQuitting(); ++i) app.RunOneFrame(1.0 / 60.0);
        return true;
    }
    if (n == "time-scale") {
        Time::SetTimeScale(static_cast<float>(c.number));
        return true;
    }
    if (n == "size") {
        if (c.width < Application::MIN_SIZE || c.height < Application::MIN_SIZE)
            Warn(c, "sizes below " + std::to_string(Application::MIN_SIZE) + " are raised to it");
        app.Resize(c.width, c.height);
        // A frame of no time lets the program react to the new size without moving its clocks.
        app.RunOneFrame(0.0);
        app.Settle();
        return true;
    }
    if (n == "dump") {
        out << DumpTree(app.GetSceneManager());
        out.flush();
        return true;
    }
    if (n == "screenshot") {
        if (!app.CaptureScreenshot(c.text)) {
            failure = "cannot write \"" + c.text + "\"";
            return false;
        }
        return true;
    }
    if (n == "drop") {
        InputFrame([&] { Input::DropFile(c.text); });
        return true;
    }
    if (n == "expect-sounds") {
        RecordingAudioBackend* recording = Audio::GetRecording();
        if (!recording) {
            failure = "sounds are not recorded in this run (use --audio record)";
            return false;
        }
        std::vector<std::string> expected;
        std::istringstream words(c.text);
        for (std::string word; words >> word;) expected.push_back(word);
        std::vector<std::string> played;
        for (const RecordedPlay& p : recording->GetPlays()) played.push_back(p.clip);
        // Cleared before the comparison, so each check covers only the sounds since the previous
        // one, whether that passed or failed.
        recording->ClearPlays();
        // Order and repeats count: two plays of one clip do not match a list that names it once.
        if (played != expected) {
            auto join = [](const std::vector<std::string>& v) {
                std::string joined;
                for (const std::string& w : v) joined += (joined.empty() ? "" : " ") + w;
                return joined.empty() ? std::string("nothing") : joined;
            };
            failure = "played " + join(played) + ", not " + join(expected);
            return false;
        }
        return true;
    }
    if (n == "expect") {
        if (!Resolve(c.target, e, failure, false)) return false;
        if (!e->IsActiveInHierarchy()) {
            failure = "\"" + c.target + "\" is not active";
            return false;
        }
        return true;
    }
    if (n == "expect-gone") {
        std::string why;
        // A target that cannot be resolved counts as gone, and so does one that is inactive; the
        // reason from the lookup is dropped.
        e = ResolveTarget(app.GetSceneManager(), c.target, why);
        if (e && e->IsActiveInHierarchy()) {
            failure = "\"" + c.target + "\" is still active";
            return false;
        }
        return true;
    }
    if (n == "expect-text") {
        if (!Resolve(c.target, e, failure, true)) return false;
        // No text at all differs from an empty text: the first fails here, the second is compared
        // like any other.
        std::optional<std::string> text = GetElementText(*e);
        if (!text) {
            failure = "\"" + c.target + "\" shows no text";
            return false;
        }
        if (*text != c.text) {
            failure = "\"" + c.target + "\" shows \"" + *text + "\", not \"" + c.text + "\"";
            return false;
        }
        return true;
    }
    if (n == "expect-log") {
        const std::vector<std::string>& lines = logLines.GetLines();
        // The whole line must match, and lines are not used up, so one logged line can satisfy
        // several checks.
        if (std::find(lines.begin(), lines.end(), c.text) != lines.end()) return true;
        failure = "no line \"" + c.text + "\" in the log since the script began" +
                  (lines.empty() ? std::string() : " (last: \"" + lines.back() + "\")");
        return false;
    }
    if (n == "clipboard") {
        Platform::Current().SetClipboardText(c.text);
        return true;
    }
    if (n == "expect-clipboard") {
        const std::string clipboard = Platform::Current().GetClipboardText();
        // Part of the clipboard is enough here, unlike expect-log. The message quotes at most its
        // first 60 bytes.
        if (clipboard.find(c.text) != std::string::npos) return true;
        failure = "the clipboard holds no \"" + c.text + "\"" +
                  (clipboard.empty() ? " (it is empty)" : " (it starts \"" + clipboard.substr(0, 60) + "\")");
        return false;
    }
    // A command from ParseScript does not get here, since it accepts only names handled above. A
    // new command has to be added in both places.
    failure = "unknown command";
    return false;
}

}  // namespace engine
