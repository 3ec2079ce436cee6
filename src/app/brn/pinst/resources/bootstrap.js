// Setvane's boot script: one window with the banner, then the pages in turn.
// Each page script adds a function to setvane.pages that builds the page,
// waits for the user and answers "next", "back" or "quit".

var setvane = {
	WIDTH: 640,
	HEIGHT: 420,
	FONT: "DejaVuSans",
	FONT_BOLD: "DejaVuSans-Bold",
	// Where the buttons of every page sit; Cancel on the left.
	CANCEL_X: 24,
	BACK_X: 360,
	NEXT_X: 500,
	BUTTON_Y: 372,
	// What wait_for answers when the user asks to leave: the Cancel button,
	// Escape, Ctrl+Q or the window's close.
	CANCEL: -1,

	// What the user chose; the options page changes it.
	choice: {
		plexivo: true,
		compact: false,
		folder: "Brantel"
	},

	pages: {},
	// The widgets of the page on screen, released when the next one shows.
	shown: [],
	window_ref: 0,
	cancel_ref: 0,
	// The message line of the page on screen, 0 when none.
	note_ref: 0,

	heading: function (text) {
		return brn.gui.create_text_label({
			font: { name: setvane.FONT_BOLD, size: 18 },
			x: 24, y: 88, width: 592, height: 26, text: text
		});
	},

	text: function (x, y, width, height, text) {
		return brn.gui.create_text_label({
			font: { name: setvane.FONT, size: 13 },
			x: x, y: y, width: width, height: height, text: text
		});
	},

	button: function (name, x) {
		return brn.gui.create_button({ path: "rsrc://ui/button_" + name, x: x, y: setvane.BUTTON_Y });
	},

	// The page's default button, in the place of Continue: Return presses
	// it, and it has the keyboard focus when the page shows.
	default_button: function (name) {
		var ref = setvane.button(name, setvane.NEXT_X);
		brn.gui.set_default({ ref: ref });
		return ref;
	},

	// The page's Cancel button: it also stops an install under way.
	cancel_button: function () {
		setvane.cancel_ref = setvane.button("cancel", setvane.CANCEL_X);
		brn.gui.set_cancel({ ref: setvane.cancel_ref });
		return setvane.cancel_ref;
	},

	// Replaces the page on screen by the widgets just created, in one step.
	show: function (refs) {
		brn.gui.release(setvane.shown);
		setvane.shown = refs;
		setvane.note_ref = 0;
		brn.gui.synchronize();
	},

	// Tells the user something on the page itself, above its buttons.
	say: function (message) {
		brn.console.log("Message: " + message);
		if (setvane.note_ref !== 0) {
			brn.gui.release(setvane.note_ref);
		}
		setvane.note_ref = setvane.text(24, 318, 592, 40, message);
		setvane.shown.push(setvane.note_ref);
		brn.gui.synchronize();
	},

	// The first of the given references that the user activates, or CANCEL.
	wait_for: function (refs) {
		for (;;) {
			var ref = brn.gui.wait_signal();
			if (ref === setvane.window_ref || (ref === setvane.cancel_ref && ref !== 0)) {
				return setvane.CANCEL;
			}
			if (refs.indexOf(ref) >= 0) {
				return ref;
			}
		}
	},

	// "script:line" of an exception, from its stack.
	where: function (e) {
		var found = /\((rsrc:\/\/[^)]*?):(\d+):\d+\)/.exec(String(e && e.stack));
		return found ? found[1].replace("rsrc://", "") + ":" + found[2] : "bootstrap.js";
	},

	// A page that tells why Setup cannot go on, until the user quits.
	fail_page: function (title, message) {
		brn.console.log("Page " + title + ": " + message);
		var quit = setvane.default_button("quit");
		setvane.show([setvane.heading(title), setvane.text(24, 128, 592, 180, message), quit]);
		setvane.wait_for([quit]);
	},

	// What stands on disk once the install has run, a sentence each: what
	// is in place, what is not and why, and where the earlier bundles and
	// the banks went where the welcome page could not tell.
	outcome_lines: function () {
		var outcome = setvane.outcome;
		var lines = [];
		if (outcome.installed.length > 0) {
			lines.push(outcome.installed.join(" and ") + (outcome.installed.length > 1 ? " are" : " is") +
				" in place in ~/.vst/" + setvane.choice.folder + ".");
		}
		outcome.failed.forEach(function (f) {
			lines.push(f.name + " was not installed. " + f.why);
		});
		outcome.stopped.forEach(function (name) {
			lines.push(name + " was not installed: Setup was cancelled while it was copied, and nothing of it was left.");
		});
		outcome.not_started.forEach(function (name) {
			lines.push(name + " was not installed: Setup was cancelled before it.");
		});
		return lines.concat(outcome.notes);
	},

	// The last page after a cancel before anything was installed.
	cancel_page: function () {
		var message = "Setup was cancelled: nothing was installed, and nothing that was there before was changed.";
		brn.sys.tell(message);
		setvane.fail_page("Setup cancelled", message);
	}
};

setvane.window_ref = brn.gui.create_window({ title: "Plexivo Setup", width: setvane.WIDTH, height: setvane.HEIGHT });
var banner_ref = brn.gui.create_image({ path: "rsrc://ui/banner", x: 0, y: 0 });

var page_order = ["welcome", "licence", "options", "progress", "done"];
var missing = [];
["packs.js"].concat(page_order.map(function (name) { return "pages/" + name + ".js"; })).forEach(function (file) {
	if (brn.execute_js("rsrc://" + file) !== null) {
		missing.push(file);
	}
});

var script_error = null;
if (missing.length === 0) {
	try {
		var index = 0;
		while (index >= 0 && index < page_order.length) {
			var answer = setvane.pages[page_order[index]]();
			if (answer === "quit") {
				// Only the last page ends Setup: any other asks to cancel.
				if (page_order[index] !== "done") {
					setvane.cancel_page();
				}
				break;
			}
			index += (answer === "back") ? -1 : 1;
		}
	} catch (e) {
		script_error = e;
		var stopped = "Setup stopped on an error in its own file " + setvane.where(e) + ":\n" + String(e);
		var outcome = setvane.outcome;
		if (outcome !== undefined && outcome.chosen.length > 0) {
			// The install has run: the page says what stands on disk, and the
			// run fails only when that is not everything chosen.
			var lines = setvane.outcome_lines();
			if (outcome.installed.length === outcome.chosen.length) {
				script_error = null;
				brn.sys.tell(stopped.replace("\n", " ") + ". " + lines.join(" "));
			}
			setvane.fail_page("Setup stopped", stopped + "\n\n" + lines.join("\n\n"));
		} else {
			setvane.fail_page("Setup stopped", stopped + "\n\nNothing more was changed. Download the installer again.");
		}
	}
} else {
	setvane.fail_page("Setup cannot start",
		"These files of the installer are damaged or missing: " + missing.join(", ") +
		".\n\nNothing was changed. Download the installer again.");
}
// The widgets go before the window they live in.
brn.gui.release(setvane.shown.concat([banner_ref]));
brn.gui.synchronize();
brn.gui.release(setvane.window_ref);
brn.gui.synchronize();
brn.console.log("Setup ends");
if (script_error !== null) {
	// The engine reports it with its place, and the run fails.
	throw new Error(setvane.where(script_error) + ": " + String(script_error));
}
