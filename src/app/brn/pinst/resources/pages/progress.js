// Installs the chosen packs with a progress bar, then reports the outcome.
setvane.describe = function (pack) {
	var desc = setvane_packs[pack];
	var root = "!MACOS@-32763@vst2!/%FOLDER%/" + desc.bundle;
	// An earlier install of the bundle goes to the Trash first.
	brn.inst.trash({ pack: pack, path: root });
	desc.files.forEach(function (file) {
		brn.inst.describe({
			pack: pack,
			path: root + "/" + file[0],
			rsrc: "packs/" + desc.bundle + "/" + file[0],
			rc_id: file[0],
			rights: file[1],
			weight: file[2]
		});
	});
};

setvane.pages.progress = function () {
	var choice = setvane.choice;
	var packs = [];
	if (choice.plexivo) {
		packs.push("plexivo");
	}
	if (choice.compact) {
		packs.push("compact");
	}
	// The track first: a widget created later lies above.
	var track = brn.gui.create_image({ path: "rsrc://ui/track", x: 100, y: 184 });
	var bar = brn.gui.create_progress({
		sprung: { path: "rsrc://ui/progress", x: 8, y: 4, width: 8, height: 8 },
		x: 100, y: 184, width: 440, height: 16
	});
	setvane.show([
		setvane.heading("Installing"),
		setvane.text(100, 150, 440, 20, "Installing into ~/.vst/" + choice.folder),
		track,
		bar
	]);
	brn.inst.substitute({ pattern: "%FOLDER%", replacement: choice.folder });
	packs.forEach(setvane.describe);
	var failed = brn.inst.install(packs);
	brn.gui.stop_glowing({ ref: bar });
	brn.console.log((failed === null ? "installed " : "failed to install ") + packs.join(", ") + " into " + choice.folder);
	var next = setvane.button("next", setvane.NEXT_X);
	var outcome = setvane.text(100, 214, 440, 40, failed === null
		? "Installation complete."
		: "Installation failed: the log file Setvane.log.txt tells what went wrong.");
	brn.gui.synchronize();
	setvane.shown.push(outcome, next);
	setvane.wait_for([next]);
	return "next";
};
