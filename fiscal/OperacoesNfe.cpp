/*
 * Lets a person list, edit, export and import note operation types. The consult searches fc_nfop
 * and opens the entry form with the chosen code in Tag, or 0 for a new type. The form reads the
 * header from fc_nfop and the CST/CSOSN rules from fc_nfopi into a grid, where they're held as
 * text. F7 turns the rows back into rules and saves header and rules in one call.
 */
#include "fiscal/OperacoesNfe.h"

#include "frame/config/Config.h"
#include "frame/controls/Grade.h"
#include "frame/db/ErroBanco.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Dialogos.h"

#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTextStream>
#include <QVBoxLayout>

namespace {

// Text that isn't a whole number counts as 0, with outer blanks ignored: " 5102 " gives 5102,
// while "51a" and an empty cell give 0.
int numero(const QString &t)
{
    bool ok = false;
    const int n = t.trimmed().toInt(&ok);
    return ok ? n : 0;
}

}  // namespace


// ---- entry form --------------------------------------------------------------------

TFormFisco_NfRegOp::TFormFisco_NfRegOp(QWidget *parent) : TFormRegLancto(parent)
{
    setWindowTitle(QStringLiteral("Tabela de Operações em Nota Fiscal"));
    // A type may have no special rules, just its default CFOPs; processaF7 then saves an empty
    // list.
    SetSalvarComGridVazio(true);
    auto *lay = new QVBoxLayout(pnlCampos());
    auto *f = new QFormLayout;
    lay->addLayout(f);
    edtCodigo = NovoRotulo(pnlCampos(), "edtCodigo");
    f->addRow(QStringLiteral("Código:"), edtCodigo);
    edtDescricao = NovoEdit(pnlCampos(), "edtDescricao", 40);
    f->addRow(QStringLiteral("Descrição:"), edtDescricao);
    f->addRow(new QLabel(QStringLiteral("CFOP Default da Operação que será utilizado quando não houver definição específica de CST's/CSOSN's."),
                         pnlCampos()));
    edtCfop1 = NovoEditDigitos(pnlCampos(), "edtCfop1", 4);
    edtCfop2 = NovoEditDigitos(pnlCampos(), "edtCfop2", 4);
    f->addRow(QStringLiteral("Estadual:"), edtCfop1);
    f->addRow(QStringLiteral("Interestadual:"), edtCfop2);
    auto *g = new QGroupBox(QStringLiteral("Definição de Regras para CST/CSOSN"), pnlCampos());
    auto *gf = new QFormLayout(g);
    edtCST = NovoEdit(g, "edtCST", 30);
    edtCSOSN = NovoEdit(g, "edtCSOSN", 30);
    edtCod1 = NovoEditDigitos(g, "edtCod1", 4);
    edtCod2 = NovoEditDigitos(g, "edtCod2", 4);
    LinhasDeFormulario(gf, {{QStringLiteral("Informe dois últimos dígitos de CST's:"), edtCST},
                            {QStringLiteral("Informe os três dígitos de CSOSN's:"), edtCSOSN},
                            {QStringLiteral("Estadual:"), edtCod1},
                            {QStringLiteral("Interestadual:"), edtCod2}});
    auto *ok = new QPushButton(QStringLiteral("Incluir"), g);
    ok->setObjectName(QStringLiteral("btnOK"));
    gf->addRow(ok);
    lay->addWidget(g);
    connect(ok, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnOKClick(); }); });
}

void TFormFisco_NfRegOp::FormShow()
{
    // The rule query below and btnOKClick fill the cells in this order, and processaF7 reads them
    // back by index, so a moved column has to move in those places too.
    grid()->SetColunas({QStringLiteral("CSTs"), QStringLiteral("CSOSNs"), QStringLiteral("CFOP Es."), QStringLiteral("CFOP In.")});
    grid()->SetLarguras({150, 150, 60, 60});
    TFormRegLancto::FormShow();
    // A new type has nothing to load, and Tag stays 0 until the first save.
    if (Tag() == 0)
        return;
    TQuery q;
    if (SQL_Consulta(QStringLiteral("SELECT codigo, descricao, cfop1, cfop2 FROM fc_nfop WHERE codigo = :c"),
                     {{QStringLiteral("c"), Tag()}}, &q) > 0) {
        edtCodigo->setText(QString::number(Tag()));
        edtDescricao->setText(q.FieldByName(QStringLiteral("descricao")).AsString().trimmed());
        edtCfop1->setText(q.FieldByName(QStringLiteral("cfop1")).AsString());
        edtCfop2->setText(q.FieldByName(QStringLiteral("cfop2")).AsString());
    }
    // The same query object is reused, so the header fields must be read before this point. The
    // rules come in seq order, and processaF7 passes them on in grid order.
    SQL_Consulta(QStringLiteral("SELECT cst, csosn, cfop1, cfop2 FROM fc_nfopi WHERE codigo = :c ORDER BY seq"),
                 {{QStringLiteral("c"), Tag()}}, &q);
    for (; !q.Eof(); q.Next())
        grid()->Adicionar({q.Fields(0).AsString().trimmed(), q.Fields(1).AsString().trimmed(), q.Fields(2).AsString(),
                           q.Fields(3).AsString()});
}

void TFormFisco_NfRegOp::btnOKClick()
{
    // The rule goes into the grid alone; it's handed over for saving when processaF7 runs.
    grid()->Adicionar({edtCST->text(), edtCSOSN->text(), edtCod1->text(), edtCod2->text()});
    for (QLineEdit *e : {edtCST, edtCSOSN, edtCod1, edtCod2})
        e->clear();
    edtCST->setFocus();
}

void TFormFisco_NfRegOp::processaF7()
{
    VerificaEdits({edtDescricao, edtCfop1, edtCfop2},
                  {QStringLiteral("Descrição"), QStringLiteral("CFOP Estadual"), QStringLiteral("CFOP Interestadual")});
    QList<tNfe_OpTributos> regras;
    // Row 0 holds the titles, so rules start at row 1: with two rules, rows 1 and 2 are read. A
    // CFOP cell without a number is saved as 0.
    if (!grid()->Vazia())
        for (int l = 1; l < grid()->RowCount(); ++l)
            regras.append({grid()->Cells(0, l), grid()->Cells(1, l), numero(grid()->Cells(2, l)), numero(grid()->Cells(3, l))});
    const int codigo = GravaOperacaoNFe(Tag(), edtDescricao->text(), numero(edtCfop1->text()), numero(edtCfop2->text()), regras);
    // Keeps the code that the save returned, so a second F7 on a new type passes that code instead
    // of 0.
    SetTag(codigo);
    edtCodigo->setText(QString::number(codigo));
    // Comes after the write: cleared earlier, the cache could be filled again with the old rules
    // before the save is done.
    LimpaOperacoesNFe();
}

// ---- consult -------------------------------------------------------------------------

TFormFisco_nfRegOpCon::TFormFisco_nfRegOpCon(QWidget *parent) : TFormConsultaModulos(parent)
{
    setWindowTitle(QStringLiteral("Tabelas de Operações em Nota Fiscal"));
    SetExibeF5(true);
    SetExibeF6(true);
    auto *lay = new QHBoxLayout(pnlTop());
    lay->addWidget(new QLabel(QStringLiteral("Descrição:"), pnlTop()));
    edtDesc = NovoEdit(pnlTop(), "edtDesc", 40);
    lay->addWidget(edtDesc);
    auto *pesq = new QPushButton(QStringLiteral("Pesquisar"), pnlTop());
    pesq->setObjectName(QStringLiteral("btnOK"));
    lay->addWidget(pesq);
    auto *sinc = new QPushButton(QStringLiteral("Sincronização"), pnlTop());
    sinc->setObjectName(QStringLiteral("btnSincronizacao"));
    lay->addWidget(sinc);
    lay->addStretch();
    connect(pesq, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnOKClick(); }); });
    connect(sinc, &QPushButton::clicked, this, [this] {
        // The menu lives on the stack; exec blocks until it closes, so it lasts as long as the
        // choice takes.
        QMenu m(this);
        m.addAction(QStringLiteral("Exportar"), this, [this] { ExecutaProtegido([this] { Exportar1Click(); }); });
        m.addAction(QStringLiteral("Importar"), this, [this] { ExecutaProtegido([this] { Importar1Click(); }); });
        m.exec(QCursor::pos());
    });
    // The F5 and F6 buttons aren't created in this constructor, so they're looked up by object
    // name; a null result just leaves that button unconnected.
    if (auto *b = Controle<QPushButton>(QStringLiteral("btnF5")))
        connect(b, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnF5Click(); }); });
    if (auto *b = Controle<QPushButton>(QStringLiteral("btnF6")))
        connect(b, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnF6Click(); }); });
}

void TFormFisco_nfRegOpCon::btnOKClick()
{
    // A blank filter drops both the WHERE and its parameter, which must go together. Otherwise the
    // text is matched anywhere in the description: "venda" becomes "%venda%".
    const QString filtro = edtDesc->text().trimmed();
    ConsultaSQL(QStringLiteral("SELECT codigo, descricao, cfop1, cfop2 FROM fc_nfop") +
                    (filtro.isEmpty() ? QString() : QStringLiteral(" WHERE descricao LIKE :d")) + QStringLiteral(" ORDER BY codigo"),
                true, filtro.isEmpty() ? ParametrosSql{} : ParametrosSql{{QStringLiteral("d"), u'%' + filtro + u'%'}});
    tQry.FieldByName(QStringLiteral("codigo")).SetDisplayLabel(QStringLiteral("Código"));
    tQry.FieldByName(QStringLiteral("descricao")).SetDisplayLabel(QStringLiteral("Descrição"));
    tQry.FieldByName(QStringLiteral("cfop1")).SetDisplayLabel(QStringLiteral("CFOP Es."));
    tQry.FieldByName(QStringLiteral("cfop2")).SetDisplayLabel(QStringLiteral("CFOP In."));
}

void TFormFisco_nfRegOpCon::btnF5Click() { AbrirForm<TFormFisco_NfRegOp>(0, true); }

void TFormFisco_nfRegOpCon::btnF6Click()
{
    // Without a row there's no code to hand over, and a code of 0 would open the form as a new
    // type.
    if (tQry.IsEmpty())
        return;
    AbrirForm<TFormFisco_NfRegOp>(tQry.FieldByName(QStringLiteral("codigo")).AsInteger(), true);
}

void TFormFisco_nfRegOpCon::Exportar1Click()
{
    const QString arquivo = Dialogos::SelecionaArquivo(QStringLiteral("Salvar"), QStringLiteral("Arquivos (*.txt)"));
    if (arquivo.isEmpty())
        Aviso(QStringLiteral("Solicitação abortada pelo usuário."));
    ExportaOperacoesNFe(arquivo);
}

void TFormFisco_nfRegOpCon::Importar1Click()
{
    const QString arquivo = Dialogos::SelecionaArquivo(QStringLiteral("Arquivo de Exportação de Operação em Notas Fiscais"),
                                                       QStringLiteral("Arquivos (*.txt)"));
    if (arquivo.isEmpty())
        return;
    if (!QFileInfo::exists(arquivo))
        Aviso(QStringLiteral("Arquivo não informado ou inválido."));
    // Asked last, once a file has been picked and found to exist, because the import replaces the
    // current records.
    if (!pergunta(QStringLiteral("Confirma importação dos registros?\nObs.: Substituirá os registros atuais.")))
        return;
    ImportaOperacoesNFe(arquivo);
}
