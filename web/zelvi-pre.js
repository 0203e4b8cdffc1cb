// The page's side of the browser build, run before the program starts:
// the preference store's folder on IndexedDB, the one-tab rule, the hidden
// text field for the phone's keyboard, the Back button as the back key, and
// the wake-up of the paused frame loop on input.
//
// ?script=NAME runs tests/e2e/NAME.zscript headless in the page instead of
// the game (the tests serve that folder as e2e/); the result is kept in
// Module.zelviResult = {code, out, err}.

Module.zelviOut = [];
Module.zelviErr = [];
Module.print = (text) => { Module.zelviOut.push(text); console.log(text); };
Module.printErr = (text) => { Module.zelviErr.push(text); console.warn(text); };
Module.canvas = Module.canvas || document.getElementById("canvas");

(function () {
  const params = new URLSearchParams(window.location.search);
  const script = params.get("script");

  function setArguments(list) {
    // The program reads its command line from here when it starts.
    arguments_.splice(0, arguments_.length, ...list);
  }

  async function setUpScript(name) {
    const clean = name.replace(/[^A-Za-z0-9_]/g, "");
    const response = await fetch("e2e/" + clean + ".zscript", { cache: "no-store" });
    if (!response.ok) throw new Error("no script " + clean);
    FS.mkdirTree("/e2e");
    FS.writeFile("/e2e/" + clean + ".zscript", await response.text());
    const list = ["--headless", "--seed", params.get("seed") || "1", "--data-dir", "/e2e-data",
                  "--script", "/e2e/" + clean + ".zscript"];
    // The same extras as the desktop's runs of these scripts.
    if (/^(fail_)?engine_/.test(clean)) list.push("--scene", "EngineTest");
    else list.push("--time-scale", "10");
    if (/^sound_/.test(clean)) list.push("--audio", "record");
    setArguments(list);
  }

  // The store is written by one tab only: a second tab of the game plays
  // on with settings kept in memory and says so.
  function holdStoreLock() {
    if (!navigator.locks || !navigator.locks.request) return Promise.resolve(true);
    return new Promise((resolve) => {
      navigator.locks.request("zelvi-store", { ifAvailable: true }, (lock) => {
        resolve(lock !== null);
        // Held until the tab closes.
        return lock === null ? undefined : new Promise(() => {});
      }).catch(() => resolve(true));
    });
  }

  function syncFromIndexedDb() {
    return new Promise((resolve) => {
      FS.syncfs(true, (error) => {
        if (error) console.warn("Zelvi: the saved data could not be read", error);
        resolve();
      });
    });
  }

  async function setUpGame() {
    const ours = await holdStoreLock();
    FS.mkdir("/data");
    FS.mount(IDBFS, {}, "/data");
    await syncFromIndexedDb();
    Module.zelviStoreFolder = ours;
    if (!ours) {
      const note = document.getElementById("second-tab");
      if (note) note.hidden = false;
    }
    const width = Math.max(50, Math.round(window.innerWidth));
    const height = Math.max(50, Math.round(window.innerHeight));
    const list = ["--size", String(width), String(height)];
    // ?timescale=S runs the scaled clock S times as fast (tests that replay
    // the end-to-end scripts with real taps, at the scale those are run at).
    const scale = params.get("timescale");
    if (scale && /^[0-9.]+$/.test(scale)) list.push("--time-scale", scale);
    setArguments(list);
  }

  // Each commit of the store is copied to IndexedDB, one copy at a time; a
  // commit made while one is under way is copied right after it. IDBFS
  // writes every changed file of a copy in one IndexedDB transaction, so
  // the copy is the store as one frame left it.
  let syncing = false;
  let again = false;
  Module.zelviSyncStore = function () {
    if (!Module.zelviStoreFolder) return;
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, (error) => {
      syncing = false;
      if (error) console.warn("Zelvi: saving failed", error);
      if (again) { again = false; Module.zelviSyncStore(); }
    });
  };

  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => {
    addRunDependency("zelvi-setup");
    (script ? setUpScript(script) : setUpGame())
      .catch((error) => {
        Module.printErr("Zelvi: start-up failed: " + error);
        if (script) Module.zelviResult = { code: 2, out: Module.zelviOut, err: Module.zelviErr };
      })
      .finally(() => removeRunDependency("zelvi-setup"));
  });

  Module.zelviEnded = function (code, scripted) {
    if (scripted) {
      Module.zelviResult = { code: code, out: Module.zelviOut, err: Module.zelviErr };
      return;
    }
    // The game closed itself (back on the first screen): the page offers a
    // new start rather than leaving the site.
    const note = document.getElementById("ended");
    if (note) note.hidden = false;
  };

  if (script) return;

  // Input events resume the paused frame loop (SDL turns them into events).
  const wake = () => { if (runtimeInitialized) Module._zelvi_wake(); };
  for (const type of ["mousedown", "mouseup", "mousemove", "wheel", "touchstart", "touchmove", "touchend",
                      "touchcancel", "pointerdown", "pointerup", "pointermove", "keydown", "keyup", "resize",
                      "orientationchange", "focus", "blur", "visibilitychange"]) {
    window.addEventListener(type, wake, { capture: true, passive: true });
  }
  if (window.visualViewport) window.visualViewport.addEventListener("resize", wake);

  // The browser's Back button: one history entry of our own stands in front
  // of the page; going back to it is the game's back key, and the entry is
  // put back, so Back never leaves the game by surprise.
  function guardHistory() {
    if (!history.state || !history.state.zelvi) history.pushState({ zelvi: true }, "");
  }
  window.addEventListener("popstate", () => {
    if (Module._zelvi_key) Module._zelvi_key(2);
    guardHistory();
  });
  window.addEventListener("load", guardHistory);

  // The hidden text field. A phone shows its keyboard only for a focused
  // HTML field; while the game's input field has focus, this one has it too
  // and hands its text, composition and Enter to the game. It keeps one
  // space in it, so a Backspace always has something to delete and reports
  // itself as an edit.
  const FILLER = " ";
  let field = null;
  function resetField() {
    field.value = FILLER;
    field.setSelectionRange(FILLER.length, FILLER.length);
  }
  function sendText(text) {
    if (!text) return;
    const bytes = lengthBytesUTF8(text) + 1;
    const buffer = _malloc(bytes);
    stringToUTF8(text, buffer, bytes);
    Module._zelvi_text_input(buffer);
    _free(buffer);
  }
  function sendComposition(text) {
    const bytes = lengthBytesUTF8(text) + 1;
    const buffer = _malloc(bytes);
    stringToUTF8(text, buffer, bytes);
    Module._zelvi_text_editing(buffer, text.length);
    _free(buffer);
  }
  function makeField() {
    field = document.getElementById("text-input");
    if (!field) return;
    // SDL turns key presses into text too; here the field's own input
    // events bring it, once.
    field.addEventListener("keypress", (event) => event.stopPropagation());
    // A real key (not a phone keyboard's 229 "composing") reaches the game
    // through SDL already, Backspace included.
    let realKey = false;
    field.addEventListener("keydown", (event) => { realKey = event.keyCode !== 229 && event.key !== "Unidentified"; });
    field.addEventListener("compositionupdate", (event) => sendComposition(event.data || ""));
    field.addEventListener("compositionend", (event) => {
      sendComposition("");
      sendText(event.data || "");
      resetField();
    });
    field.addEventListener("input", (event) => {
      if (event.isComposing) return;
      const type = event.inputType || "";
      if (type.startsWith("delete")) {
        if (!realKey) Module._zelvi_key(0);
      } else if (type === "insertLineBreak") {
        Module._zelvi_key(1);
      } else if (event.data) {
        sendText(event.data);
      } else {
        sendText(field.value.slice(FILLER.length));
      }
      realKey = false;
      resetField();
    });
    field.addEventListener("blur", () => {
      // Tapping the game's canvas takes focus away; the game decides
      // whether its field keeps it (and then calls for this one again).
      Module.zelviTextFocused = false;
    });
  }
  Module.zelviShowTextInput = function (shown) {
    if (!field) makeField();
    if (!field) return;
    if (shown) {
      resetField();
      field.focus({ preventScroll: true });
      Module.zelviTextFocused = true;
    } else {
      field.blur();
    }
  };
})();
