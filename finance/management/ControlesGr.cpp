/*
 * Builds the edits that the ledger dialogs share and ties them to the account and cost-centre
 * look-ups. AoSair hangs an event filter on an edit, and when input leaves it the handler given
 * there runs, as a rule one of the Procura functions, which write their result straight into the
 * widgets they are passed. Both account look-ups read table models kept in the shared data module,
 * so they call RegistraModelosGerencial before using them.
 */
#include "finance/management/ControlesGr.h"

#include "finance/management/razao/PlanoContas.h"
#include "frame/db/Dados.h"
#include "frame/db/DataSet.h"
#include "frame/forms/FormPadrao.h"
#include "frame/lookup/Browser.h"
#include "frame/lookup/TextosCampos.h"
#include "frame/forms/Protegido.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include <optional>

namespace gerencial {

namespace {

// The edit is passed on as the QObject parent, so the filter is destroyed together with the edit
// it watches and needs no other owner.
class SaidaFiltro : public QObject
{
public:
    SaidaFiltro(QLineEdit *e, std::function<void()> f) : QObject(e), f_(std::move(f)) {}
    bool eventFilter(QObject *o, QEvent *ev) override
    {
        if (TFormPadrao::SaidaDoControle(ev)) ExecutaProtegido(f_);
        // The event goes on to the edit whether or not the handler ran, so its own focus handling
        // still takes place.
        return QObject::eventFilter(o, ev);
    }

private:
    std::function<void()> f_;
};

}  // namespace

QLineEdit *EditDigitos(QWidget *pai, const char *nome, int tamanho)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaxLength(tamanho);
    // With tamanho 4 the pattern is \d{0,4}: an empty edit is acceptable input, so a field that
    // must be filled has to be checked by the dialog.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,%1}").arg(tamanho)), e));
    e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('0')) * (tamanho + 2) + 16);
    return e;
}

QLineEdit *EditConta(QWidget *pai, const char *nome)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setInputMask(QStringLiteral("9.99.99.99.99"));
    e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("0.00.00.00.00")) + 24);
    return e;
}

QLabel *Titulo(QWidget *pai, const char *nome, const QString &texto) { return NovoTitulo(pai, nome, texto); }

QString ContaDigitada(const QLineEdit *e, bool *incompleta)
{
    // displayText keeps the mask's unfilled positions as spaces, whereas text() drops them and a
    // gap could not be seen. "1.01.02.  .  " therefore gives an empty result with incompleta true,
    // and "1.01.02.03.04" comes back whole, points included.
    const QString t = e->displayText();
    const bool vazia = t.trimmed().remove(QLatin1Char('.')).isEmpty();
    const bool falta = !vazia && t.contains(QLatin1Char(' '));
    if (incompleta) *incompleta = falta;
    return vazia || falta ? QString() : t;
}

void RegistraModelosGerencial()
{
    TDados &d = Dados();
    // One model stands for the whole registration, so later calls leave here and repeat nothing.
    if (d.Modelo(QStringLiteral("tGr_PlaconConta"))) return;
    const QString select = QStringLiteral("SELECT gr_placon.conta AS conta, gr_placon.nome AS nome, "
                                          "gr_placon.atalho AS atalho, gr_placon.codigo AS codigo, "
                                          "gr_placon.movto AS movto FROM gr_placon");
    // Both models read the same table with the same select and differ in the key column, which
    // lets one browser search by number or by shortcut.
    for (const auto &m : {std::pair{"tGr_PlaconConta", "conta"}, std::pair{"tGr_PlaconAtalho", "atalho"}}) {
        TTabela &t = d.RegistraModelo(QString::fromLatin1(m.first), QStringLiteral("gr_placon"), QString::fromLatin1(m.second),
                                      select);
        t.Propriedades(QStringLiteral("conta")).displayLabel = QStringLiteral("Conta");
        t.Propriedades(QStringLiteral("nome")).displayLabel = QStringLiteral("Descrição");
        t.Propriedades(QStringLiteral("atalho")).displayLabel = QStringLiteral("Atalho");
        // Hidden from the user but kept in the select, because the look-ups copy CODIGO into the
        // caller's widget.
        t.Propriedades(QStringLiteral("codigo")).visible = false;
        t.Propriedades(QStringLiteral("movto")).visible = false;
    }
    const TextoCampo posicao = TextoDeCodigos({{QStringLiteral("A"), QStringLiteral("Aberto")},
                                               {QStringLiteral("F"), QStringLiteral("Fechado")},
                                               {QStringLiteral("C"), QStringLiteral("Cancelado")}});
    // These two models get the position texts only if they exist by the first call, since the
    // check at the top ends the later ones.
    for (const char *m : {"tGr_Arq", "tGr_Arqi"})
        if (TTabela *t = d.Modelo(QString::fromLatin1(m))) t->Propriedades(QStringLiteral("POSICAO")).onGetText = posicao;
}

// A null inativar counts as '0', so an account is active unless it is marked '1'. The text brings
// its own WHERE and the table name.
QString CondicaoContasAtivas() { return QStringLiteral(" WHERE COALESCE(gr_placon.inativar, '0') <> '1' "); }

bool ProcuraConta(QLineEdit *conta, QWidget *nome, QWidget *codigo, const QString &condicao)
{
    RegistraModelosGerencial();
    const QString texto = conta->displayText();
    QList<QWidget *> controles{conta, nome};
    if (codigo) controles << codigo;
    if (texto.trimmed().remove(QLatin1Char('.')).isEmpty()) {
        for (QWidget *w : controles) TFormPadrao::LimpaControle(w);
        return false;
    }
    // Held in a local so that the restriction lives through the SQL_Browser call and ends on
    // return; with no condition none is created.
    std::optional<RestricaoConsulta> r;
    if (!condicao.isEmpty()) r.emplace(condicao);
    // Field names and controles follow the same order, CONTA, NOME and then CODIGO if asked for; a
    // change to one list needs the same change in the other.
    return SQL_Browser(*Dados().Modelo(QStringLiteral("tGr_PlaconConta")), texto,
                       codigo ? QStringLiteral("CONTA;NOME;CODIGO") : QStringLiteral("CONTA;NOME"), controles);
}

bool ProcuraAtalho(QLineEdit *atalho, QLineEdit *conta, QWidget *nome, QWidget *codigo)
{
    RegistraModelosGerencial();
    // An empty shortcut leaves the number and name untouched, so passing through this edit does
    // not wipe an account chosen by number.
    if (atalho->text().trimmed().isEmpty()) return false;
    QList<QWidget *> controles{atalho, conta, nome};
    if (codigo) controles << codigo;
    return SQL_Browser(*Dados().Modelo(QStringLiteral("tGr_PlaconAtalho")), atalho->text(),
                       codigo ? QStringLiteral("ATALHO;CONTA;NOME;CODIGO") : QStringLiteral("ATALHO;CONTA;NOME"), controles);
}

void ProcuraCentro(QLineEdit *centro, QLabel *nome)
{
    const QString t = centro->text().trimmed();
    // Cleared first so that the former centre's name cannot stay beside a new number.
    nome->clear();
    if (t.isEmpty()) return;
    // "0" and "0000" both convert to 0 and take the general centre without a search.
    if (t.toInt() == 0) {
        nome->setText(QStringLiteral(" Geral"));
        return;
    }
    bool achado = false;
    const QString n = NomeDoCentro(t.toInt(), &achado);
    if (!achado) {
        centro->clear();
        Aviso(QStringLiteral("Centro de custo não encontrado."));
    }
    nome->setText(n);
}

// The handler is kept until the edit is destroyed, so what it captures must live at least as long
// as the edit.
void AoSair(QLineEdit *e, std::function<void()> f) { e->installEventFilter(new SaidaFiltro(e, std::move(f))); }

}  // namespace gerencial
