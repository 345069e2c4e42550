/*
 * Lets the user pick a quotation by number, shows its data and accepts it only if it is open and
 * not expired. edtCodigoExit fills the panels through a look-up limited to open quotations and
 * passes on to edtCodfilExit for the branch name. ProcessarRelat does not rely on those panels
 * when it can read the row again, and sets `confirmado` just before accept(), so the caller can
 * tell a confirmed choice from a closed window.
 */
#include "sales/wholesale/UnitAt_PedConfirmaOrc.h"

#include "sales/documento/NomesCadastro.h"

#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"
#include "frame/session/Sessao.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

TFormAt_PedConfirmaOrc::TFormAt_PedConfirmaOrc(QWidget *parent) : TFormConfRelat2(parent)
{
    setWindowTitle(QStringLiteral("Pedido"));
    auto *lay = new QGridLayout(pnlCampos());
    lay->addWidget(new QLabel(QStringLiteral("Assistente para Confirmação de Orçamento."), pnlCampos()), 0, 0, 1, 3);
    // Adds a caption and a read-only panel on one layout row and returns the panel for
    // edtCodigoExit to fill.
    auto painel = [&](const char *nome, const QString &rotulo, int l) {
        lay->addWidget(new QLabel(rotulo, pnlCampos()), l, 0);
        auto *p = NovoPainel(pnlCampos(), nome);
        lay->addWidget(p, l, 1, 1, 2);
        return p;
    };
    lay->addWidget(new QLabel(QStringLiteral("Número:"), pnlCampos()), 1, 0);
    edtCodigo = NovoEdit(pnlCampos(), "edtCodigo");
    edtCodigo->setMaxLength(9);
    lay->addWidget(edtCodigo, 1, 1);
    lblEmissao = painel("lblEmissao", QStringLiteral("Emissão:"), 2);
    lblCliente = painel("lblCliente", QStringLiteral("Cliente:"), 3);
    lblValor = painel("lblValor", QStringLiteral("Valor:"), 4);
    lblPosicao = painel("lblPosicao", QStringLiteral("Posição:"), 5);
    lblDtValid = painel("lblDtValid", QStringLiteral("Dt.Validade:"), 6);
    lblTitFil = new QLabel(QStringLiteral("Filial para o Pedido:"), pnlCampos());
    lay->addWidget(lblTitFil, 7, 0);
    edtCodfil = NovoEdit(pnlCampos(), "edtCodfil");
    edtCodfil->setMaxLength(4);
    lay->addWidget(edtCodfil, 7, 1);
    lblNomeFil = NovoRotulo(pnlCampos(), "lblNomeFil");
    lay->addWidget(lblNomeFil, 7, 2);
    connect(edtCodigo, &QLineEdit::editingFinished, this, [this] {
        if (edtCodigo->isModified()) ExecutaProtegido([this] { edtCodigoExit(); });
    });
    connect(edtCodfil, &QLineEdit::editingFinished, this, [this] {
        if (edtCodfil->isModified()) ExecutaProtegido([this] { edtCodfilExit(); });
    });
}

void TFormAt_PedConfirmaOrc::showEvent(QShowEvent *e)
{
    TFormConfRelat2::showEvent(e);
    // A window can be shown more than once; preparado_ lets the clearing run the first time only.
    // A caller that runs Prepara() itself before showing keeps what it fills in afterwards.
    if (!preparado_) ExecutaProtegido([this] { Prepara(); });
}

void TFormAt_PedConfirmaOrc::Prepara()
{
    preparado_ = true;
    LimparCampos();
    for (QLabel *l : {lblEmissao, lblCliente, lblValor, lblPosicao, lblDtValid, lblNomeFil}) l->clear();
    // The branch can be chosen only with several branches and the nOutFilSelect access; otherwise
    // its controls are hidden and the window shrinks.
    const bool filial = SessaoAtual().variasFiliais && ChecaAcesso(QStringLiteral("nOutFilSelect"));
    for (QWidget *w : std::initializer_list<QWidget *>{lblTitFil, edtCodfil, lblNomeFil}) w->setVisible(filial);
    if (!filial) adjustSize();
}

void TFormAt_PedConfirmaOrc::edtCodigoExit()
{
    edtCodigo->setModified(false);
    // Cleared first, so a failed look-up does not leave the validity of the previous quotation
    // behind.
    validade_ = QDate();
    TTabela *modelo = Dados().Modelo(QStringLiteral("tOrcPed"));
    if (!modelo) return;
    // Has to be declared before SQL_Browser, so that the look-up is limited to position A.
    RestricaoConsulta restricao(QStringLiteral(" WHERE (posicao = 'A') "));
    if (!SQL_Browser(*modelo, edtCodigo->text(), QStringLiteral("CODIGO;RESP;EMISSAO;TOTAL;POSICAO;DTVALID;CODFIL"),
                     {edtCodigo, lblCliente, lblEmissao, lblValor, lblPosicao, lblDtValid, edtCodfil}))
        return;
    validade_ = SQL_BrowserResultado().FieldByName(QStringLiteral("DTVALID")).AsDateTime().date();
    // The look-up wrote the customer's number into lblCliente; the name replaces it when there is
    // one, otherwise the number stays.
    if (const auto nome = ve_CampoDoCadastro(QStringLiteral("cliente"),
                                             SQL_BrowserResultado().FieldByName(QStringLiteral("RESP")).AsInteger()))
        lblCliente->setText(*nome);
    // The look-up has just filled edtCodfil, which does not count as typing, so the branch name is
    // fetched by a direct call.
    edtCodfilExit();
}

void TFormAt_PedConfirmaOrc::edtCodfilExit()
{
    edtCodfil->setModified(false);
    TTabela *modelo = Dados().Modelo(QStringLiteral("tFiliais"));
    if (modelo && !edtCodfil->text().trimmed().isEmpty())
        SQL_Browser(*modelo, edtCodfil->text(), QStringLiteral("CODIGO;NOME"), {edtCodfil, lblNomeFil});
}

void TFormAt_PedConfirmaOrc::ProcessarRelat()
{
    // edtCodfil is checked even while hidden; it then holds the CODFIL of the quotation.
    VerificaEdits({edtCodigo, edtCodfil}, {QStringLiteral("Número"), QStringLiteral("Filial")});
    // read again by number: a code typed past the filtered look-up is tested too
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT posicao, dtvalid FROM at_orcped WHERE codigo = :c"),
                 {{QStringLiteral("c"), StrToInt2(edtCodigo->text())}}, &q, 60);
    const QString posicao = q.IsEmpty() ? lblPosicao->text() : q.FieldByName(QStringLiteral("posicao")).AsString();
    // Testing the first letter accepts the stored "A" as well as a longer label text that begins
    // with A.
    if (!posicao.trimmed().startsWith(u'A'))
        Aviso(QStringLiteral("A confirmação de Orçamento só é possível em posição \"Aberto\"."));
    const QDate validade = q.IsEmpty() ? validade_ : q.FieldByName(QStringLiteral("dtvalid")).AsDateTime().date();
    // A quotation is good through its last day: a validity of today passes, yesterday's is
    // refused, and one without a date does not expire.
    if (validade.isValid() && validade < QDate::currentDate())
        Aviso(QStringLiteral("Orçamento se encontra com a data de validade vencido.\nNão é possível processar em pedido."));
    confirmado = true;
    accept();
}
