// Setvane's boot script: one window with the banner, then the pages in turn.
// Each page script adds a function to setvane.pages that builds the page,
// waits for the user and answers "next", "back" or "quit".

var setvane = {
	WIDTH: 640,
	HEIGHT: 420,
	FONT: "DejaVuSans",
	FONT_BOLD: "DejaVuSans-Bold",
	// Where the buttons of every page sit.
	BACK_X: 360,
	NEXT_X: 500,
	BUTTON_Y: 372,

	// What the user chose; the options page changes it.
	choice: {
		plexivo: true,
		compact: false,
		folder: "Brantel"
	},

	pages: {},
	// The widgets of the page on screen, released when the next one shows.
	shown: [],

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

	// Replaces the page on screen by the widgets just created, in one step.
	show: function (refs) {
		brn.gui.release(setvane.shown);
		setvane.shown = refs;
		brn.gui.synchronize();
	},

	// The first of the given references that the user activates.
	wait_for: function (refs) {
		for (;;) {
			var ref = brn.gui.wait_signal();
			if (refs.indexOf(ref) >= 0) {
				return ref;
			}
		}
	}
};

var window_ref = brn.gui.create_window({ title: "Plexivo Setup", width: setvane.WIDTH, height: setvane.HEIGHT });
var banner_ref = brn.gui.create_image({ path: "rsrc://ui/banner", x: 0, y: 0 });

var page_order = ["welcome", "licence", "options", "progress", "done"];
var loaded = true;
["packs.js"].concat(page_order.map(function (name) { return "pages/" + name + ".js"; })).forEach(function (file) {
	if (brn.execute_js("rsrc://" + file) !== null) {
		loaded = false;
	}
});

if (loaded) {
	var index = 0;
	while (index >= 0 && index < page_order.length) {
		var answer = setvane.pages[page_order[index]]();
		if (answer === "quit") {
			break;
		}
		index += (answer === "back") ? -1 : 1;
	}
} else {
	brn.sys.dialog_ok({
		title: "Setup cannot start",
		message: "Some of the installer's files are missing.",
		ok: "Quit"
	});
}
// The widgets go before the window they live in.
brn.gui.release(setvane.shown.concat([banner_ref]));
brn.gui.synchronize();
brn.gui.release(window_ref);
brn.gui.synchronize();
brn.console.log("Setup ends");
