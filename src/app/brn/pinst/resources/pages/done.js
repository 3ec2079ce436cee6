// The last page: what was installed and what was not, and why.
setvane.pages.done = function () {
	var outcome = setvane.outcome;
	var where = "~/.vst/" + setvane.choice.folder;
	var lines = [];
	if (outcome.installed.length > 0) {
		lines.push(outcome.installed.join(" and ") + (outcome.installed.length > 1 ? " are" : " is") +
			" in place in " + where + ".");
	}
	outcome.failed.forEach(function (f) {
		lines.push(f.name + " was not installed. " + f.why);
	});
	if (outcome.failed.length === 0) {
		lines.push("Start your VST host again, or let it rescan its plug-ins, to find " +
			(outcome.installed.length > 1 ? "them." : "it."));
	} else {
		var log = brn.sys.get_log_path();
		lines.push("An earlier version, if there was one, is as it was." +
			(log !== "" ? " The log " + log + " tells more." : ""));
	}
	var finish = setvane.default_button("finish");
	var heading = outcome.failed.length === 0 ? "Done" : "Installation failed";
	brn.console.log("Page " + heading + ": " + lines.join(" "));
	setvane.show([
		setvane.heading(heading),
		setvane.text(24, 128, 592, 180, lines.join("\n\n")),
		finish
	]);
	setvane.wait_for([finish]);
	return "quit";
};
