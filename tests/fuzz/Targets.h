/*
 * Declares the fuzz targets as constants defined elsewhere, plus the accessor that lists them.
 * FuzzMain.cpp picks a single target by its identifier at compile time, while SeedsMain.cpp goes
 * through the list and names folders after each target's name field.
 */
#pragma once

#include "fuzz/FuzzTarget.h"

// The readers of outside input, by library. Each target lives in its
// library's folder here, with the seeds its own writers make.
namespace plx_fuzz
{

// brn
extern Target const utf8;
// The extern is needed: a const at namespace scope is otherwise private to its file, so a
// definition that hadn't seen its declaration here would not link with its users.
extern Target const date_text;
extern Target const binary_stream;
extern Target const text_format;
extern Target const file_url;
extern Target const file_record;
extern Target const sample_file;
extern Target const resource_name;
extern Target const simplify_path;
extern Target const utf8_to_unicode;

// basic
extern Target const settings_text;
extern Target const settings_tree;
extern Target const iff_chunks;

// sys
extern Target const key_file;
extern Target const resource_block;
extern Target const resource_head_table;
extern Target const apic_byte_order;
extern Target const portal_reply;
extern Target const dialog_output;

// mppi
extern Target const bank_image;
extern Target const bank_file;
extern Target const program_record;
extern Target const unit_text;
extern Target const midi_record;
extern Target const midi_settings;
extern Target const settings_file;
extern Target const vst2_midi_event;
extern Target const vst2_event_list;
extern Target const bundle_plist;
extern Target const vst2_set_chunk;
extern Target const metap_settings;
extern Target const metap_bank;
extern Target const mpc_param_text;
extern Target const mod_param_text;
extern Target const varnix_quality;
extern Target const varnix_param_text;

// brn_zwin
extern Target const png;
// The order of declarations carries no meaning; the seed writer follows the order of the list in
// AllTargets.cpp.
extern Target const x_pointer_event;
extern Target const input_script;
extern Target const opentype_gsub;
extern Target const opentype_kern;
extern Target const font_file;

// pengui
extern Target const apic_file;
extern Target const text_entry;
extern Target const pointer_event;

// synth
extern Target const sample_keys;
extern Target const sample_bank;
extern Target const sample_load;
extern Target const sample_mips;
extern Target const sample_level_index;
extern Target const preset_chunk;
extern Target const state_chunk;
extern Target const preset_info;
extern Target const bank_tree;
extern Target const bank_folder;
extern Target const preset_info_compact;
extern Target const channel_text;
extern Target const morph_time_text;

// render host
extern Target const score_smf;
extern Target const score_text;
extern Target const editor_script;
extern Target const plugin_chunk;
extern Target const varnix_state;

// pinst
extern Target const install_path;
extern Target const boot_script;
extern Target const folder_name;

// elevox
extern Target const elevox_args;
// A new target takes a declaration here and an entry in AllTargets.cpp. The identifier must be
// valid after plx_fuzz::, since PLX_FUZZ_TARGET is pasted there.
extern Target const elevox_request;

// Every target above, for the seed writer.
std::vector<Target const*> const& get_all_targets();

}  // namespace plx_fuzz
