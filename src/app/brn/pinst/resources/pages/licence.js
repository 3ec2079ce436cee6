// The licence in a scroll image; going on means agreeing to it.
setvane.pages.licence = function () {
	var back = setvane.button("back", setvane.BACK_X);
	var agree = setvane.default_button("agree");
	setvane.show([
		setvane.heading("Licence"),
		brn.gui.create_scroll_image({
			path: "rsrc://ui/licence", scroll: "rsrc://ui/thumb",
			x: 24, y: 124, width: 560, height: 232, sb_width: 12,
			sb_sprung_x: 0, sb_sprung_y: 8, sb_sprung_w: 10, sb_sprung_h: 14
		}),
		setvane.cancel_button(),
		back,
		agree
	]);
	var ref = setvane.wait_for([back, agree]);
	return (ref === back) ? "back" : (ref === agree) ? "next" : "quit";
};
