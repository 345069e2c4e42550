// The menu action of the label designer.
#pragma once

void RegistraAcoesEtiquetas();
