#pragma once

// Registers the NFC-e settings with the frame's settings registry.
void RegistraConfiguracoesNFCe();
