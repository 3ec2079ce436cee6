// The first page: what Setvane installs.
setvane.pages.welcome = function () {
	var next = setvane.default_button("next");
	setvane.show([
		setvane.heading("Welcome"),
		setvane.text(24, 128, 592, 120,
			"This installs Plexivo, a polyphonic sample-based synthesizer, as a VST plug-in " +
			"for your user account. Its compact edition can be installed beside it.\n\n" +
			"Nothing outside your home folder is changed. Click Continue to read the licence."),
		setvane.cancel_button(),
		next
	]);
	return (setvane.wait_for([next]) === next) ? "next" : "quit";
};
