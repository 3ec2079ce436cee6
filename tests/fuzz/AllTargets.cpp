/*
 * Builds the one list that gathers the targets declared in Targets.h, which SeedsMain.cpp walks to
 * write seeds.
 */
#include "fuzz/Targets.h"

namespace plx_fuzz
{

std::vector<Target const*> const& get_all_targets()
{
	// Built on the first call and shared by later ones. It stores only addresses, so it doesn't
	// depend on the targets' own files being initialised first. A target missing here still links
	// and can be fuzzed, but the seed writer passes over it.
	static const std::vector<Target const*> all = {
		&utf8, &date_text, &binary_stream, &text_format, &file_url, &file_record, &sample_file, &resource_name, &simplify_path, &utf8_to_unicode,
		&settings_text, &settings_tree, &iff_chunks,
		&key_file, &resource_block, &resource_head_table, &apic_byte_order, &portal_reply, &dialog_output,
		&bank_image, &bank_file, &program_record, &unit_text, &midi_record, &midi_settings, &settings_file, &vst2_midi_event, &vst2_event_list,
		&bundle_plist,
		&vst2_set_chunk, &metap_settings, &metap_bank, &mpc_param_text, &mod_param_text, &varnix_quality, &varnix_param_text,
		&png, &opentype_gsub, &opentype_kern, &font_file, &x_pointer_event, &input_script,
		&apic_file, &text_entry, &pointer_event,
		&sample_keys, &sample_bank, &sample_load, &sample_mips, &sample_level_index, &preset_chunk, &state_chunk, &preset_info, &bank_tree, &bank_folder, &preset_info_compact, &channel_text, &morph_time_text,
		&score_smf, &score_text, &editor_script, &plugin_chunk, &varnix_state,
		&install_path, &boot_script, &folder_name,
		&elevox_args,
		&elevox_request,
	};
	return all;
}

}  // namespace plx_fuzz
