/* Included after data_order.ld at the start of the plug-ins' .data.rel.ro:
   the tables that an open editor's idle call at rest reads besides those of
   a silent period, in both editions, in one stretch, so that the call maps
   a page or two of them instead of some ten; names that match nothing are
   skipped by the linker. */
*(.data.rel.ro._ZTVN6pengui16ScrScrollDispTplINS_18PictureDrawableTplINS_14AlphaPicData24EEEEE)
*(.data.rel.ro._ZTV11JXVarnixGui)
*(.data.rel.ro._ZTVN11JXVarnixGui17PostedParamClientE)
*(.data.rel.ro._ZTVN11JxvHPGuiMgr11TimerClientE)
*(.data.rel.ro._ZTV17GuiKeyboardFrolix)
*(.data.rel.ro._ZTV19VuMeterMainListener)
*(.data.rel.ro._ZTV13GuiOscilloMgr)
*(.data.rel.ro._ZTVN6jx_lib18OscilloProbeBiPoleE)
*(.data.rel.ro._ZTVN6jx_lib19OscilloProbeOnePoleE)
*(.data.rel.ro._ZTVN4mppi15ListenerClipLedE)
*(.data.rel.ro._ZTIN6pengui6NotifyE)
*(.data.rel.ro._ZTVN4mppi15Vst2LinuxEditorE)
*(.data.rel.ro._ZTVN6pengui5DiodeE)
*(.data.rel.ro._ZTVN6pengui16TimerMultiClientE)
*(.data.rel.ro._ZTVN6pengui13VuMeterNeedleE)
*(.data.rel.ro._ZTVN6pengui6NotifyE)
*(.data.rel.ro._ZTVN6pengui3x1110WindowImplE)
*(.data.rel.ro._ZTVN6pengui16ScrScrollDispTplINS_18PictureDrawableTplINS_9PicData24EEEEE)
*(.data.rel.ro._ZTVN8edition211JXVarnixGuiE)
*(.data.rel.ro._ZTVN8edition211GuiKeyboard16AutoChangeClientE)
*(.data.rel.ro._ZTVN8edition211GuiKeyboard10LedsClientE)
*(.data.rel.ro._ZTVN8edition213GuiOscilloMgrE)
