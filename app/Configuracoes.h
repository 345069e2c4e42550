// Every library's settings into the frame's registry, before anything reads
// them (the command line options too).
#pragma once

void RegistraConfiguracoesDoPrograma();
