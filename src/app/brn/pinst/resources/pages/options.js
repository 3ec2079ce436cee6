// Which editions to install, and the folder inside the user's VST folder.
// Setup's one rule for that folder's name, which the folder chooser also
// keeps to: null for a name it takes, else the rule in words.
setvane.folder_name_rule = function (name) {
	return brn.sys.check_folder_name({ name: name });
};

setvane.is_folder_name = function (name) {
	return setvane.folder_name_rule(name) === null;
};

// The name of a folder chosen right inside the VST folder, else null.
setvane.vst_sub_folder = function (path) {
	var parts = path.split("/");
	var name = parts.pop();
	return (parts.pop() === ".vst" && setvane.is_folder_name(name)) ? name : null;
};

// What to pick instead of a folder that is not right inside ~/.vst.
setvane.why_not_folder = function (path) {
	var parts = path.split("/");
	var name = parts.pop();
	if (name === ".vst") {
		return "Setup installs into a folder inside your VST folder (~/.vst), not into the VST folder itself, " +
			"so that the two editions stay together. Open a folder inside it, or make one with New folder, " +
			"then choose OK; or type the folder's name in the field.";
	}
	if (parts.pop() === ".vst") {
		return setvane.folder_name_rule(name) + " Choose or make a folder inside your VST folder (~/.vst) named so.";
	}
	return "Choose a folder right inside your VST folder (~/.vst), or make one there with New folder: " +
		path + " is not in it.";
};

setvane.pages.options = function () {
	var choice = setvane.choice;
	var full = brn.gui.create_flip_flop({ path: "rsrc://ui/check", x: 24, y: 128 });
	var compact = brn.gui.create_flip_flop({ path: "rsrc://ui/check", x: 24, y: 160 });
	brn.gui.set_flip_flop({ ref: full, on_flag: choice.plexivo });
	brn.gui.set_flip_flop({ ref: compact, on_flag: choice.compact });
	var folder = brn.gui.create_text_input({
		sprung: { path: "rsrc://ui/field", x: 6, y: 6, width: 12, height: 12 },
		font: { name: setvane.FONT, size: 14 },
		x: 24, y: 236, width: 300, height: 28
	});
	brn.gui.set_text({ ref: folder, text: choice.folder });
	var choose = brn.gui.create_button({ path: "rsrc://ui/button_choose", x: 340, y: 234 });
	var back = setvane.button("back", setvane.BACK_X);
	var install = setvane.default_button("install");
	setvane.show([
		setvane.heading("Options"),
		full, setvane.text(54, 130, 500, 20, "Plexivo"),
		compact, setvane.text(54, 162, 500, 20, "Plexivo Compact, the second edition"),
		setvane.text(24, 208, 592, 20, "Folder inside your VST folder (~/.vst):"),
		folder,
		choose,
		setvane.cancel_button(),
		back,
		install
	]);
	for (;;) {
		var ref = setvane.wait_for([full, compact, choose, back, install]);
		if (ref === setvane.CANCEL) {
			return "quit";
		} else if (ref === choose) {
			// The chooser stays inside ~/.vst, and makes only folders named
			// by the rule.
			var picked = brn.sys.directory_selector({
				title: "Choose a folder in your VST folder",
				path: "!MACOS@-32763@vst2!",
				inside: true
			});
			if (picked.message !== undefined) {
				setvane.say("Setup cannot open your VST folder (~/.vst): " + picked.message + ".");
			} else if (picked.error === 0) {
				var name = setvane.vst_sub_folder(picked.path);
				if (name === null) {
					brn.sys.dialog_ok({
						title: "Folder",
						message: setvane.why_not_folder(picked.path),
						ok: "OK"
					});
				} else {
					brn.gui.set_text({ ref: folder, text: name });
				}
			}
		} else if (ref === full) {
			choice.plexivo = !choice.plexivo;
		} else if (ref === compact) {
			choice.compact = !choice.compact;
		} else {
			choice.folder = brn.gui.get_text({ ref: folder });
			if (ref === back) {
				return "back";
			}
			if (!choice.plexivo && !choice.compact) {
				setvane.say("Nothing to install: tick at least one edition.");
			} else if (!setvane.is_folder_name(choice.folder)) {
				setvane.say(setvane.folder_name_rule(choice.folder));
			} else {
				return "next";
			}
		}
	}
};
