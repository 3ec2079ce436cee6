// The first page: what Setvane installs, and where on this computer, with
// what needs administrator rights and why.
setvane.welcome_text = function () {
	var vst = brn.sys.check_write({ path: "!MACOS@-32763@vst2!/" + setvane.choice.folder });
	var shared = brn.sys.check_write({ path: setvane.BANKS_ROOT });
	var shared_path = brn.sys.show_path({ path: setvane.BANKS_ROOT });
	var own_path = brn.sys.show_path({ path: setvane.USER_BANKS_ROOT });
	var no_rights = "administrator rights cannot be asked for on this computer (pkexec is not installed)";
	var lines = [
		"This installs Plexivo, a polyphonic sample-based synthesizer, as a VST plug-in for your user account. " +
		"Its compact edition can be installed beside it."
	];
	var plugins = "The plug-ins go into your VST folder, ~/.vst";
	if (vst === "yes") {
		plugins += ".";
	} else if (vst === "rights") {
		plugins += ", which your user account cannot write in: Setup asks for the administrator password to write there.";
	} else {
		plugins += ", which your user account cannot write in, and " + no_rights +
			": the folder must be given back to your account first.";
	}
	var banks;
	if (shared === "yes") {
		banks = "Its factory sounds also go into " + shared_path + ", where the preset browser looks first.";
	} else if (shared === "rights") {
		banks = "Its factory sounds also go into " + shared_path + ", shared by every user of this computer: " +
			"Setup asks for the administrator password for that; without it they go into your own data folder, " +
			own_path + ".";
	} else {
		banks = "Its factory sounds go into your own data folder, " + own_path + ", where the preset browser finds them: " +
			"the shared folder " + shared_path + " needs administrator rights, and " + no_rights + ".";
	}
	var outside = shared !== "no" && shared_path.charAt(0) !== "~";
	lines.push(plugins + " " + banks +
		(vst === "rights" && shared === "rights" ? " The password is asked for once, for both." : ""));
	lines.push((outside ? "Nothing else outside your home folder is changed." : "Nothing outside your home folder is changed.") +
		" Click Continue to read the licence.");
	return lines.join("\n\n");
};

setvane.pages.welcome = function () {
	var next = setvane.default_button("next");
	var text = setvane.welcome_text();
	brn.console.log("Page Welcome: " + text.replace(/\n\n/g, " "));
	setvane.show([
		setvane.heading("Welcome"),
		setvane.text(24, 128, 592, 200, text),
		setvane.cancel_button(),
		next
	]);
	return (setvane.wait_for([next]) === next) ? "next" : "quit";
};
