// The last page.
setvane.pages.done = function () {
	var finish = setvane.button("finish", setvane.NEXT_X);
	setvane.show([
		setvane.heading("Done"),
		setvane.text(24, 128, 592, 80,
			"Plexivo is in place. Start your VST host again, or let it rescan its plug-ins, to find it."),
		finish
	]);
	setvane.wait_for([finish]);
	return "quit";
};
