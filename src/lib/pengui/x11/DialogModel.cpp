/*
 * Holds the state of a message box or of an open, save or folder chooser and moves it on as input
 * arrives. set_message or set_chooser starts a dialog; keys and clicks then change the focus, the
 * selections and the name, or reach press, confirm or cancel, which call finish when there is an
 * answer. read_folder refills both lists from the disk, so row numbers hold only until its next
 * call. Once _done_flag is set, keys, typed text and clicks are ignored until a set call starts
 * another dialog.
 */
#include "pengui/x11/DialogModel.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include <dirent.h>
#include <sys/stat.h>

namespace pengui::x11
{

namespace
{

// stat follows symbolic links, so a link to a folder counts as one; a path that cannot be examined
// does not.
bool is_folder(std::string const& path)
{
	struct stat st {};
	return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool less_no_case(std::string const& a, std::string const& b)
{
	// Names that differ only in case fall back to byte order, so "Docs" comes before "docs"
	// whatever order the disk gave them in.
	const int cmp = strcasecmp(a.c_str(), b.c_str());
	return (cmp != 0) ? cmp < 0 : a < b;
}

// A name the field may hand back: one entry of the folder, no path.
bool is_plain_name(std::string const& name)
{
	return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// Drops the last character, whole even when it takes several bytes.
void erase_last_char(std::string& utf8)
{
	while (!utf8.empty())
	{
		const unsigned char c = static_cast<unsigned char>(utf8.back());
		utf8.pop_back();
		// UTF-8 continuation bytes have 10 as their top bits; the loop goes on until the lead byte
		// is gone. For C3 A9 it drops A9, then C3, and stops.
		if ((c & 0xC0) != 0x80)
		{
			break;
		}
	}
}

}  // namespace

void DialogModel::set_message(std::string const& text, int type, int default_button)
{
	_kind = Kind_MESSAGE;
	_text = text;
	_type = type;
	_button_arr = (type == 0) ? std::vector<std::string> { "OK" }
		: (type == 2) ? std::vector<std::string> { "Yes", "No" } : std::vector<std::string> { "OK", "Cancel" };
	_focus = (type != 0 && default_button == 1) ? Focus_BUTTON_1 : Focus_BUTTON_0;
	_done_flag = false;
}

void DialogModel::set_chooser(Kind kind, std::string const& folder, std::string const& name, NameFilter filter)
{
	_kind = kind;
	_button_arr = (kind == Kind_FOLDER) ? std::vector<std::string> { "OK", "Cancel", "New folder" }
		: std::vector<std::string> { "OK", "Cancel" };
	// The kind and the filter must be in place before read_folder below, which uses both to pick
	// the files.
	_filter = std::move(filter);
	_name = name;
	_note.clear();
	_done_flag = false;
	std::string start = folder;
	if (!is_folder(start))
	{
		char const* const home_ptr = std::getenv("HOME");
		start = (home_ptr != nullptr && is_folder(home_ptr)) ? home_ptr : "/";
	}
	// A trailing slash would make join double it and ".." lead back to the same folder: "/a/" cut
	// at its last slash is "/a". The root "/" keeps its own.
	while (start.size() > 1 && start.back() == '/')
	{
		start.pop_back();
	}
	if (!is_inside_root(start))
	{
		start = _root;
	}
	read_folder(start);
	_focus = (kind == Kind_SAVE) ? Focus_NAME : (kind == Kind_OPEN && !_file_arr.empty()) ? Focus_FILES
		: Focus_FOLDERS;
	// Comes after read_folder, which clears the selection. With the first file selected, Return
	// opens it straight away.
	if (_focus == Focus_FILES)
	{
		_file_sel = 0;
	}
}

void DialogModel::set_root(std::string const& root)
{
	_root = root;
	while (_root.size() > 1 && _root.back() == '/')
	{
		_root.pop_back();
	}
	// A root that is not a folder counts as none, which leaves the whole tree to browse.
	if (!_root.empty() && !is_folder(_root))
	{
		_root.clear();
	}
}

void DialogModel::set_new_folder_rule(NameFilter rule, std::string const& rule_text)
{
	_new_folder_rule = std::move(rule);
	_new_folder_rule_text = rule_text;
}

bool DialogModel::is_inside_root(std::string const& folder) const
{
	if (_root.empty() || _root == "/")
	{
		return true;
	}
	// The character after the prefix must be a slash: with the root "/home/a", "/home/a/b" is
	// inside and "/home/ab" is not.
	return folder.compare(0, _root.size(), _root) == 0 && (folder.size() == _root.size() || folder[_root.size()] == '/');
}

bool DialogModel::can_go_up() const
{
	return _folder != "/" && (_root.empty() || (_folder != _root && is_inside_root(_folder)));
}

DialogModel::Focus DialogModel::get_button_focus(size_t index)
{
	return (index == 2) ? Focus_BUTTON_2 : (index == 1) ? Focus_BUTTON_1 : Focus_BUTTON_0;
}

void DialogModel::read_folder(std::string const& folder)
{
	_note.clear();
	// Set before the walk because join builds on it. make_folder passes _folder itself, which this
	// assignment leaves unchanged.
	_folder = folder;
	_folder_arr.clear();
	_file_arr.clear();
	_folder_sel = -1;
	_file_sel = -1;
	// Hidden folders come after the others: the user's data folders live in
	// them (~/.local/share), and this chooser has no way to type a path.
	// Hidden files stay hidden.
	std::vector<std::string> hidden_arr;
	// A folder that cannot be opened shows empty lists, apart from the ".." added below, so the
	// user can still leave it.
	if (DIR* const dir_ptr = opendir(folder.c_str()))
	{
		while (dirent const* const ent_ptr = readdir(dir_ptr))
		{
			const std::string name = ent_ptr->d_name;
			if (!is_plain_name(name))
			{
				continue;
			}
			const bool hidden_flag = (name[0] == '.');
			if (is_folder(join(name)))
			{
				(hidden_flag ? hidden_arr : _folder_arr).push_back(name);
			}
			else if (!hidden_flag && _kind != Kind_FOLDER && (!_filter || _filter(name)))
			{
				_file_arr.push_back(name);
			}
		}
		closedir(dir_ptr);
	}
	std::sort(_folder_arr.begin(), _folder_arr.end(), less_no_case);
	std::sort(hidden_arr.begin(), hidden_arr.end(), less_no_case);
	_folder_arr.insert(_folder_arr.end(), hidden_arr.begin(), hidden_arr.end());
	std::sort(_file_arr.begin(), _file_arr.end(), less_no_case);
	if (can_go_up())
	{
		// Added after the sorting so that it is row 0, where key expects it for Backspace.
		_folder_arr.insert(_folder_arr.begin(), "..");
	}
}

std::string DialogModel::join(std::string const& name) const
{
	return (_folder == "/") ? "/" + name : _folder + "/" + name;
}

std::vector<DialogModel::Focus> DialogModel::make_focus_ring() const
{
	if (_kind == Kind_MESSAGE)
	{
		return (_button_arr.size() > 1) ? std::vector<Focus> { Focus_BUTTON_0, Focus_BUTTON_1 }
			: std::vector<Focus> { Focus_BUTTON_0 };
	}
	std::vector<Focus> ring { Focus_FOLDERS };
	if (has_files())
	{
		ring.push_back(Focus_FILES);
	}
	if (_kind == Kind_SAVE)
	{
		ring.push_back(Focus_NAME);
	}
	ring.push_back(Focus_BUTTON_0);
	ring.push_back(Focus_BUTTON_1);
	// OK stays next to the list; making a folder comes after Cancel.
	if (_kind == Kind_FOLDER)
	{
		ring.push_back(Focus_NAME);
		ring.push_back(Focus_BUTTON_2);
	}
	return ring;
}

void DialogModel::move_focus(int dir)
{
	const std::vector<Focus> ring = make_focus_ring();
	const auto it = std::find(ring.begin(), ring.end(), _focus);
	const int pos = (it == ring.end()) ? 0 : int(it - ring.begin());
	const int nbr = int(ring.size());
	// The second modulo keeps the index from going negative: one step back from 0 in a ring of 4
	// is -1, then 3. A focus missing from the ring counts as position 0.
	_focus = ring[size_t(((pos + dir) % nbr + nbr) % nbr)];
}

void DialogModel::move_sel(int& sel, int nbr, int delta)
{
	if (nbr <= 0)
	{
		return;
	}
	// The clamp lets Home and End pass a huge delta: row 3 of 10 plus 1048576 stops at 9.
	sel = std::clamp((sel < 0 && delta > 0) ? 0 : sel + delta, 0, nbr - 1);
}

void DialogModel::key(Key key)
{
	if (_done_flag)
	{
		return;
	}
	const bool button_flag = (_focus == Focus_BUTTON_0 || _focus == Focus_BUTTON_1 || _focus == Focus_BUTTON_2);
	if (key == Key_SELECT_ALL)
	{
		// Returns before the selection flag is cleared below, as it is for the other keys.
		if (has_name())
		{
			_focus = Focus_NAME;
			_name_sel_flag = true;
		}
		return;
	}
	// A selected name goes with its first edit, and stays whole otherwise.
	const bool sel_flag = _name_sel_flag;
	_name_sel_flag = false;
	switch (key)
	{
	case Key_ESCAPE:
		cancel();
		return;
	case Key_TAB:
	case Key_BACKTAB:
		move_focus((key == Key_TAB) ? 1 : -1);
		return;
	case Key_LEFT:
	case Key_RIGHT:
		if (button_flag)
		{
			// Steps through the whole ring, so Left from the first button of a chooser reaches the
			// field or list before it.
			move_focus((key == Key_RIGHT) ? 1 : -1);
		}
		return;
	default:
		break;
	}
	const int big = 1 << 20;
	const int delta = (key == Key_UP) ? -1 : (key == Key_DOWN) ? 1 : (key == Key_HOME) ? -big
		: (key == Key_END) ? big : 0;
	if (_focus == Focus_FOLDERS)
	{
		if (delta != 0)
		{
			move_sel(_folder_sel, int(_folder_arr.size()), delta);
		}
		else if (key == Key_RETURN && _folder_sel >= 0)
		{
			enter_folder(_folder_sel);
		}
		else if (key == Key_BACKSPACE && can_go_up())
		{
			// can_go_up also decided whether read_folder put ".." first, so row 0 is the parent
			// here.
			enter_folder(0);
		}
		else if (key == Key_RETURN)
		{
			// Reached with no folder selected, since a selected one is entered above.
			confirm();
		}
	}
	else if (_focus == Focus_FILES)
	{
		if (delta != 0)
		{
			move_sel(_file_sel, int(_file_arr.size()), delta);
			// confirm reads just the name when saving, so the selected file has to be copied into
			// it.
			if (_kind == Kind_SAVE && _file_sel >= 0)
			{
				_name = _file_arr[size_t(_file_sel)];
			}
		}
		else if (key == Key_RETURN)
		{
			confirm();
		}
	}
	else if (_focus == Focus_NAME)
	{
		if (key == Key_BACKSPACE && sel_flag)
		{
			_name.clear();
		}
		else if (key == Key_BACKSPACE)
		{
			erase_last_char(_name);
		}
		else if (key == Key_RETURN && _kind == Kind_FOLDER && !_name.empty())
		{
			make_folder();
		}
		else if (key == Key_RETURN)
		{
			confirm();
		}
	}
	else if (key == Key_RETURN)
	{
		press((_focus == Focus_BUTTON_2) ? 2 : (_focus == Focus_BUTTON_1) ? 1 : 0);
	}
}

void DialogModel::type_text(std::string const& utf8)
{
	if (_done_flag || !has_name() || utf8.empty())
	{
		return;
	}
	_focus = Focus_NAME;
	// A selected name is replaced; otherwise the text goes at the end, as the field has no caret
	// position.
	_name = _name_sel_flag ? utf8 : _name + utf8;
	_name_sel_flag = false;
}

void DialogModel::click_folder(int row, bool double_flag)
{
	if (_done_flag || _kind == Kind_MESSAGE || row < 0 || row >= int(_folder_arr.size()))
	{
		return;
	}
	_focus = Focus_FOLDERS;
	_folder_sel = row;
	_name_sel_flag = false;
	if (double_flag)
	{
		enter_folder(row);
	}
}

void DialogModel::click_file(int row, bool double_flag)
{
	if (_done_flag || !has_files() || row < 0 || row >= int(_file_arr.size()))
	{
		return;
	}
	_focus = Focus_FILES;
	_file_sel = row;
	_name_sel_flag = false;
	if (_kind == Kind_SAVE)
	{
		_name = _file_arr[size_t(row)];
	}
	if (double_flag)
	{
		confirm();
	}
}

void DialogModel::click_name()
{
	if (!_done_flag && has_name())
	{
		_focus = Focus_NAME;
		_name_sel_flag = false;
	}
}

void DialogModel::click_button(int index)
{
	// The label count bounds the index, so button 2 can be clicked in the folder chooser alone.
	if (!_done_flag && index >= 0 && index < int(_button_arr.size()))
	{
		_focus = get_button_focus(size_t(index));
		press(index);
	}
}

void DialogModel::cancel()
{
	if (_kind == Kind_MESSAGE)
	{
		press(int(_button_arr.size()) - 1);
	}
	else
	{
		finish(0, std::string());
	}
}

void DialogModel::enter_folder(int row)
{
	// Refers into the list that read_folder clears; both calls below pass a newly built string, so
	// name is not read after that.
	std::string const& name = _folder_arr[size_t(row)];
	if (name == "..")
	{
		const size_t slash_pos = _folder.rfind('/');
		// "/home/ab" is cut to "/home", while "/home" has its slash at 0 and gives "/".
		read_folder((slash_pos == 0 || slash_pos == std::string::npos) ? "/" : _folder.substr(0, slash_pos));
	}
	else
	{
		read_folder(join(name));
	}
}

void DialogModel::press(int button)
{
	if (_kind == Kind_MESSAGE)
	{
		finish((_type == 0) ? 1 : button, std::string());
	}
	else if (button == 2)
	{
		make_folder();
	}
	else if (button == 0)
	{
		confirm();
	}
	else
	{
		finish(0, std::string());
	}
}

// OK: the selected file, the typed name, or the folder (the selected one,
// else the one shown). Nothing to hand back leaves the dialog open.
void DialogModel::confirm()
{
	switch (_kind)
	{
	case Kind_OPEN:
		if (_file_sel >= 0 && _file_sel < int(_file_arr.size()))
		{
			finish(1, join(_file_arr[size_t(_file_sel)]));
		}
		break;
	case Kind_SAVE:
		if (is_plain_name(_name))
		{
			finish(1, join(_name));
		}
		break;
	case Kind_FOLDER:
		// Row 0 is a real folder when no ".." is listed. With ".." selected, the answer is the
		// folder shown, not its parent.
		if (_folder_sel > 0 || (_folder_sel == 0 && _folder_arr[0] != ".."))
		{
			finish(1, join(_folder_arr[size_t(_folder_sel)]));
		}
		else
		{
			finish(1, _folder);
		}
		break;
	default:
		break;
	}
}

// In the folder shown, with the user's own rights; what stops it is said in
// the dialog, which stays open.
void DialogModel::make_folder()
{
	// Refusing slashes, "." and ".." before mkdir keeps the new folder directly inside the one
	// shown.
	if (!is_plain_name(_name))
	{
		_note = "Type the name of the new folder first.";
		_focus = Focus_NAME;
		return;
	}
	if (_new_folder_rule && !_new_folder_rule(_name))
	{
		_note = _new_folder_rule_text;
		_focus = Focus_NAME;
		return;
	}
	// A copy, because _name is cleared before the new folder is looked up in the list.
	const std::string name = _name;
	// The process's umask takes its bits off 0777. An existing entry of that name makes mkdir
	// fail, and the note says so.
	if (mkdir(join(name).c_str(), 0777) != 0)
	{
		_note = "The folder " + name + " cannot be made: " + std::strerror(errno) + ".";
		_focus = Focus_NAME;
		return;
	}
	read_folder(_folder);
	_name.clear();
	_note.clear();
	// The row is known only after the list has been read and sorted again. If the name is not
	// there, nothing is selected and OK answers the folder shown.
	const auto it = std::find(_folder_arr.begin(), _folder_arr.end(), name);
	_folder_sel = (it == _folder_arr.end()) ? -1 : int(it - _folder_arr.begin());
	_focus = Focus_BUTTON_0;
}

// The path is empty for message boxes and cancelled choosers, so the answer must be read first.
void DialogModel::finish(int answer, std::string const& path)
{
	_done_flag = true;
	_answer = answer;
	_path = path;
}

}  // namespace pengui::x11
