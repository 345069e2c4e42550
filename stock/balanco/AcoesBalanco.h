#pragma once
// The menu actions of the counts.
void RegistraAcoesBalanco();
