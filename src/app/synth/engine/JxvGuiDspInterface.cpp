/*
 * Builds the list of factory bank copies: the requested name first, then each standard name that
 * differs from it, plus the browser's file.
 */
#include "synth/engine/JxvGuiDspInterface.h"

mppi::FactoryBankCopies JxvGuiDspInterface::make_factory_bank_copies(char const* name_0)
{
	mppi::FactoryBankCopies copies;
	copies._rsc_name_arr.push_back(name_0);
	for (char const* other_0 : { DEFAULT_BANK_NAME, STATIC_BANK_NAME })
	{
		if (copies._rsc_name_arr.front() != other_0)
		{
			copies._rsc_name_arr.push_back(other_0);
		}
	}
	copies._file = FACTORY_BANK_FILE;
	return copies;
}
