// The last page: what was installed and what was not, and why.
setvane.pages.done = function () {
	var outcome = setvane.outcome;
	var lines = setvane.outcome_lines();
	if (outcome.failed.length === 0 && !outcome.cancelled) {
		lines.push("Start your VST host again, or let it rescan its plug-ins, to find " +
			(outcome.installed.length > 1 ? "them." : "it."));
	} else if (outcome.failed.length > 0) {
		var log = brn.sys.get_log_path();
		if (log !== "") {
			lines.push("The log " + log + " tells more.");
		}
	}
	if (outcome.cancelled) {
		// Also for a user who sees no window.
		brn.sys.tell("Setup was cancelled. " + setvane.outcome_lines().join(" "));
	}
	var finish = setvane.default_button("finish");
	var heading = outcome.failed.length > 0 ? "Installation failed" : outcome.cancelled ? "Installation cancelled" : "Done";
	brn.console.log("Page " + heading + ": " + lines.join(" "));
	setvane.show([
		setvane.heading(heading),
		setvane.text(24, 128, 592, 236, lines.join("\n\n")),
		finish
	]);
	setvane.wait_for([finish]);
	return "quit";
};
