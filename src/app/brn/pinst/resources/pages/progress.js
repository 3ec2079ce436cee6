// Installs the chosen packs with a progress bar, one pack after the other,
// and keeps what came of each for the last page.
setvane.describe = function (pack) {
	var desc = setvane_packs[pack];
	var root = "!MACOS@-32763@vst2!/%FOLDER%/" + desc.bundle;
	// An earlier install of the bundle goes to the Trash once the new one is
	// complete, and comes back when it fails.
	brn.inst.trash({ pack: pack, path: root });
	desc.files.forEach(function (file) {
		brn.inst.describe({
			pack: pack,
			path: root + "/" + file[0],
			rsrc: "packs/" + desc.bundle + "/" + file[0],
			rc_id: desc.bundle + "/" + file[0],
			rights: file[1],
			weight: file[2],
			sha256: file[3]
		});
		// The factory banks also go to the plug-in folder, the preset
		// browser's first root, once for the packs that share them; a bank
		// already there, maybe saved into, stays as it is. Where that folder
		// needs administrator rights that Setup cannot have, the bank goes
		// to the user's own plug-in folder, where the browser looks too.
		var bank_name = file[0].substring(setvane.BANKS_IN_BUNDLE.length);
		var bank = setvane.BANKS_ROOT + "/" + bank_name;
		if (file[0].indexOf(setvane.BANKS_IN_BUNDLE) === 0 && !setvane.banks_placed[bank]) {
			setvane.banks_placed[bank] = true;
			brn.inst.describe({
				pack: pack,
				path: bank,
				rsrc: "packs/" + desc.bundle + "/" + file[0],
				rc_id: desc.bundle + "/" + file[0] + " (browser)",
				rights: file[1],
				weight: file[2],
				sha256: file[3],
				keep: true,
				fallback: setvane.USER_BANKS_ROOT + "/" + bank_name
			});
		}
	});
};

// Where the bundles carry the factory banks, and the plug-in folder: the
// shared Library's Brantel/Plexivo, else the user's own.
setvane.BANKS_IN_BUNDLE = "Contents/Resources/banks/";
setvane.BANKS_ROOT = "!MACOS@-32765@dlib!/Brantel/Plexivo";
// The user's own plug-in folder, where the browser looks too.
setvane.USER_BANKS_ROOT = "!MACOS@-32763@dlib!/Brantel/Plexivo";
setvane.banks_placed = {};

// What came of each chosen edition: in place, failed (with why), stopped
// by a cancel while it was copied, or never started after one; and what
// else the user should know of where things went (an earlier bundle in the
// Trash or as it was, a bank in the user's own folder), a sentence each.
setvane.outcome = { chosen: [], installed: [], failed: [], stopped: [], not_started: [], notes: [], cancelled: false };

// What each of the packs adds to the progress bar, as describe gives it:
// its files, and the banks it is the first to put in the plug-in folder.
setvane.weigh = function (packs) {
	var placed = {};
	return packs.map(function (pack) {
		var weight = 0;
		setvane_packs[pack].files.forEach(function (file) {
			weight += file[2];
			var bank = file[0].substring(setvane.BANKS_IN_BUNDLE.length);
			if (file[0].indexOf(setvane.BANKS_IN_BUNDLE) === 0 && !placed[bank] && !setvane.banks_placed[bank]) {
				placed[bank] = true;
				weight += file[2];
			}
		});
		return weight;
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
		bar,
		setvane.cancel_button()
	]);
	brn.inst.substitute({ pattern: "%FOLDER%", replacement: choice.folder });
	var outcome = setvane.outcome;
	outcome.chosen = packs.map(function (pack) { return setvane_packs[pack].name; });
	// One bar over the whole install: each pack fills its share.
	var weights = setvane.weigh(packs);
	var total = weights.reduce(function (sum, w) { return sum + w; }, 0);
	var done = 0;
	packs.forEach(function (pack, k) {
		var desc = setvane_packs[pack];
		var name = desc.name;
		if (outcome.cancelled) {
			outcome.not_started.push(name);
			if (brn.sys.check_dir_path({ path: "!MACOS@-32763@vst2!/" + choice.folder + "/" + desc.bundle })) {
				outcome.notes.push("The earlier " + desc.bundle + " in ~/.vst/" + choice.folder + " is as it was.");
			}
			return;
		}
		brn.gui.set_progress_span({ ref: bar, from: done, to: done + weights[k], of: total });
		done += weights[k];
		setvane.describe(pack);
		var result = brn.inst.install([pack]);
		if (result === null) {
			outcome.installed.push(name);
		} else if (result === "Installation cancelled") {
			outcome.cancelled = true;
			outcome.stopped.push(name);
		} else {
			outcome.failed.push({ name: name, why: brn.inst.last_failure() });
		}
		outcome.notes = outcome.notes.concat(brn.inst.last_notes());
	});
	// Also where a user without the window reads it, a line each; after a
	// cancel the last page tells all in one.
	if (!outcome.cancelled) {
		outcome.failed.forEach(function (f) {
			brn.sys.tell(f.name + " was not installed. " + f.why);
		});
		outcome.notes.forEach(function (note) {
			brn.sys.tell(note);
		});
	}
	brn.gui.stop_glowing({ ref: bar });
	brn.console.log((outcome.failed.length === 0 && !outcome.cancelled ? "installed " + packs.join(", ")
		: "installed [" + outcome.installed.join(", ") + "], not installed [" +
			outcome.failed.map(function (f) { return f.name; }).join(", ") + "]") + " into " + choice.folder);
	// A cancel during the copy put the pack under way back: the last page
	// says what is in place and what is not.
	if (outcome.cancelled) {
		return "next";
	}
	// Nothing is left to cancel.
	brn.gui.release(setvane.cancel_ref);
	setvane.shown.splice(setvane.shown.indexOf(setvane.cancel_ref), 1);
	setvane.cancel_ref = 0;
	var next = setvane.default_button("next");
	var text = setvane.text(100, 214, 440, 40, outcome.failed.length === 0
		? "Installation complete."
		: "Installation failed: the next page tells what was not installed, and why.");
	brn.gui.synchronize();
	setvane.shown.push(text, next);
	setvane.wait_for([next]);
	return "next";
};
