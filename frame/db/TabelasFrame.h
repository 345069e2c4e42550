// The frame's own tables: flags_in (database flags), ultreg (named
// counters), logcad (change log of the registers), obs (observations),
// atalho (shortcut bars) and dbgrid_pos (users' grid layouts).
// Created by the first start and by the tests; the schema calls this rather
// than defining them again.
#pragma once

class TDados;

// CREATE TABLE IF NOT EXISTS for the four tables and their indexes.
void CriaTabelasDoFrame(TDados &dados);
// Registers the general stored routines (usp_rflagdb, usp_wflagdb,
// usp_PegaNumero, usp_IncluiLogCad, usp_OBS). Called by the registry itself
// on first use; safe to call again.
void RegistraRotinasDoFrame();
