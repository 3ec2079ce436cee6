#pragma once

#include "synth/presets/Constants.h"

#include <list>
#include <string>

// What the editor asks of the background part: sample keys and sample folders.
// Main thread.
class SplGuiBkgInterface
{
public:
	virtual ~SplGuiBkgInterface() = default;

	void add_search_path(char const* path) { do_add_search_path(path); }
	void set_preset_path(int index, char const* path) { do_set_preset_path(index, path); }
	// Throws std::runtime_error when no key is free.
	long make_key(char const* path, int chn) { return do_make_key(path, chn); }
	void update_path(long key, char const* path, int chn) { do_update_path(key, path, chn); }
	// In the system form; empty for a folder not set.
	std::string get_lookup_sample_dir(Constants::PresetDirLookup kind) const { return do_get_lookup_sample_dir(kind); }
	// path in the system form.
	void set_user_defined_sample_dir(char const* path) { do_set_user_defined_sample_dir(path); }
	// Portable paths, in the order they are tried.
	std::list<std::string> const& use_search_paths() const { return do_use_search_paths(); }

private:
	virtual void do_add_search_path(char const* path) = 0;
	virtual void do_set_preset_path(int index, char const* path) = 0;
	virtual long do_make_key(char const* path, int chn) = 0;
	virtual void do_update_path(long key, char const* path, int chn) = 0;
	virtual std::string do_get_lookup_sample_dir(Constants::PresetDirLookup kind) const = 0;
	virtual void do_set_user_defined_sample_dir(char const* path) = 0;
	virtual std::list<std::string> const& do_use_search_paths() const = 0;
};
