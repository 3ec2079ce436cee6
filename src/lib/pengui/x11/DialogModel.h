#pragma once

#include <functional>
#include <string>
#include <vector>

namespace pengui::x11
{

// What the project's own dialog window shows and how it answers keys and
// clicks, apart from any display: a question with its button set, or a
// chooser with a folder list, a file list filtered by the selector's
// patterns, a name field for saving and OK/Cancel.
//
// Questions answer as the message box does: 1 for the single OK, else the
// index of the pressed button in the set's order; Escape presses the second
// (or only) button. Choosers answer 1 with a path, or 0 when cancelled.
// The folder chooser also makes folders: a name typed in its field and its
// third button (or Return in the field) make that folder in the one shown
// and select it, so that OK then chooses it; Return in the empty field is
// OK.
class DialogModel
{
public:
	enum Kind : int
	{
		Kind_MESSAGE = 0,
		Kind_OPEN,
		Kind_SAVE,
		Kind_FOLDER
	};

	enum Focus : int
	{
		Focus_FOLDERS = 0,
		Focus_FILES,
		Focus_NAME,
		Focus_BUTTON_0,
		Focus_BUTTON_1,
		Focus_BUTTON_2
	};

	enum Key : int
	{
		Key_UP = 0,
		Key_DOWN,
		Key_LEFT,
		Key_RIGHT,
		Key_HOME,
		Key_END,
		Key_TAB,
		Key_BACKTAB,
		Key_RETURN,
		Key_ESCAPE,
		Key_BACKSPACE,
		// Control+A: the whole name, which the next key or text replaces.
		Key_SELECT_ALL
	};

	typedef std::function<bool(std::string const& name)> NameFilter;

	// type and default_button as the message box takes them (type 0 has
	// one button).
	void set_message(std::string const& text, int type, int default_button);
	// Opens in folder when it is one, else in the home folder, else at the
	// root. name: the proposed name for saving.
	void set_chooser(Kind kind, std::string const& folder, std::string const& name, NameFilter filter);
	// Before set_chooser: the chooser shows nothing above root (a folder):
	// it opens there when asked for a folder outside it, lists no ".." and
	// goes no higher there. Empty: the whole tree.
	void set_root(std::string const& root);
	// What a folder the folder chooser makes may be named: a name the rule
	// refuses is not made, and the note says the rule's text.
	void set_new_folder_rule(NameFilter rule, std::string const& rule_text);

	// What the dialog asks, shown as its heading and its window's name.
	void set_title(std::string const& title) { _title = title; }
	std::string const& get_title() const { return _title; }

	Kind get_kind() const { return _kind; }
	std::string const& get_text() const { return _text; }
	std::vector<std::string> const& use_button_labels() const { return _button_arr; }
	std::string const& get_folder() const { return _folder; }
	// Sub-folders, ".." first unless at the top (the file system's, or the
	// one set), then by name.
	std::vector<std::string> const& use_folders() const { return _folder_arr; }
	std::vector<std::string> const& use_files() const { return _file_arr; }
	int get_folder_sel() const { return _folder_sel; }
	int get_file_sel() const { return _file_sel; }
	std::string const& get_name() const { return _name; }
	bool is_name_selected() const { return _name_sel_flag; }
	Focus get_focus() const { return _focus; }
	bool has_files() const { return _kind == Kind_OPEN || _kind == Kind_SAVE; }
	// Saving names the file, choosing a folder names a new folder.
	bool has_name() const { return _kind == Kind_SAVE || _kind == Kind_FOLDER; }
	char const* get_name_label() const { return (_kind == Kind_FOLDER) ? "New folder:" : "Name:"; }
	// Why the last folder could not be made; empty otherwise.
	std::string const& get_note() const { return _note; }
	// The focus that lights a button of use_button_labels.
	static Focus get_button_focus(size_t index);

	void key(Key key);
	// Printable text typed; goes to the name field, which takes the focus.
	void type_text(std::string const& utf8);
	void click_folder(int row, bool double_flag);
	void click_file(int row, bool double_flag);
	void click_name();
	void click_button(int index);
	// The window was closed by its manager, or its editor went.
	void cancel();

	bool is_done() const { return _done_flag; }
	int get_answer() const { return _answer; }
	std::string const& get_path() const { return _path; }

private:
	std::vector<Focus> make_focus_ring() const;
	void move_focus(int dir);
	void move_sel(int& sel, int nbr, int delta);
	void enter_folder(int row);
	void read_folder(std::string const& folder);
	// Whether the shown folder has one above it that the chooser may show.
	bool can_go_up() const;
	bool is_inside_root(std::string const& folder) const;
	std::string join(std::string const& name) const;
	void press(int button);
	void confirm();
	void make_folder();
	void finish(int answer, std::string const& path);

	Kind _kind = Kind_MESSAGE;
	std::string _title;
	std::string _text;
	int _type = 0;
	std::vector<std::string> _button_arr;
	NameFilter _filter;
	std::string _root;
	NameFilter _new_folder_rule;
	std::string _new_folder_rule_text;
	std::string _folder;
	std::vector<std::string> _folder_arr;
	std::vector<std::string> _file_arr;
	int _folder_sel = -1;
	int _file_sel = -1;
	std::string _name;
	bool _name_sel_flag = false;
	std::string _note;
	Focus _focus = Focus_BUTTON_0;
	bool _done_flag = false;
	int _answer = 0;
	std::string _path;
};

}  // namespace pengui::x11
