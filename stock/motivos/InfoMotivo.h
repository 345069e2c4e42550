// Cancellation reasons: SolicitaMotivo asks the justification before a
// document is cancelled (dialog "Cancelamento de Registro"), GravaMotivo
// keeps it in `motivos` inside the cancellation's transaction. One reason
// per document and table: writing replaces any earlier one.
#pragma once

#include "frame/forms/FormPadrao.h"

class QLineEdit;

struct tInfoMotivo
{
    QString Tabela;      // upper-cased, trimmed table name
    int CodVinculo = 0;  // the document's code
    QString Motivo;      // the confirmed reason
};

// The one instance shared by every caller.
tInfoMotivo &InfoMotivo();

class TFormInfoMotivo : public TFormPadrao
{
    Q_OBJECT
public:
    static constexpr int kTamanhoMaximo = 60;
    explicit TFormInfoMotivo(QWidget *parent = nullptr);
    QLineEdit *edtMotivo() const { return motivo_; }
    bool Confirmado() const { return confirmado_; }
    // "Salvar": an empty reason is refused (the required-field message).
    void btnSalvarClick();

private:
    QLineEdit *motivo_;
    bool confirmado_ = false;
};

// Asks the reason; not confirmed: "Solicitação abortada - Motivo não
// informado." and a silent abort. Confirmed: InfoMotivo holds code, table
// and reason, and the result is true.
bool SolicitaMotivo(int codigo, const QString &tabela);
// Writes InfoMotivo into `motivos` (replacing; an empty reason only removes).
void GravaMotivo();
// The stored routine usp_IncluiMotivo (@codVinculo, @tabela, @motivo): the
// record's reason replaced by the given one.
void RegistraRotinaMotivo();
