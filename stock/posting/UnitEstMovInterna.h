// Internal stock movements: what other screens call. The entry screen for a
// new or an existing movement, the closing (routine and dialog), the item
// reversal and the movement document.
#pragma once

#include <QString>
#include <functional>

class QWidget;

// Opens the internal movement entry modally: 0 for a new movement, else the
// movement number (view, continue or reverse items). True when it saved.
bool est_AbreMovInterna(int codigo, QWidget *parent = nullptr);

// Closes movement `codigo` inside the caller's transaction: posts its
// working items ("MI", and the destination half of a transfer) unless
// `forca`, which only sets the final position (rows posted at the save).
// Refusals raise with their message.
void EncerraMovInt(int codigo, bool forca);

// The closing dialog ("Encerramento do lançamento nº …") for a movement in
// position "A", "T" or "P"; true when it closed the movement.
bool est_AbreFechamentoMovInterna(int codigo, QWidget *parent = nullptr);

// Reverses one posted row of movement `codigo` (ledger key `chave`, kind
// "MI") in a transaction of its own: a "MIX" counter-row, the row turned
// "XX"; a transfer also takes its linked destination half back. `eanemb`
// and `unemb` are the launched barcode and unit (packaging rows).
void est_EstornaItemMovInt(int codigo, qint64 chave, const QString &eanemb = QString(),
                           const QString &unemb = QString());

// Prints (previews) the document of one movement; a type with a label
// layout prints through the label engine instead.
void est_ImprimeMovInterna(int codigo);

// The display name of a movement position ("A" → "Aberto", …).
QString est_NomePosicaoMovInt(const QString &posicao);

// What the entry does after a save that other screens provide: the items'
// labels (the movement consult) and the fiscal note of a closed movement
// (the fiscal library). Until installed they say "Função indisponível
// neste momento.".
using RotinaMovInterna = std::function<void(int codigo)>;
void SetEtiquetasMovInterna(RotinaMovInterna rotina);
void SetGeraNfeMovInterna(RotinaMovInterna rotina);
void est_EtiquetasMovInterna(int codigo);
void est_GeraNfeMovInterna(int codigo);
