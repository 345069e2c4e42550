/*
 * Implements the small stock registers for similar-item groups, lots, packaging and deposit
 * locations, each a form over one table model. Groups and lots share TFormRegCarimbado, which
 * stamps user and time on the record and shows them in the status line. In FormShow the models are
 * registered first, then the dataset, labels and required columns are set, and only then does the
 * base FormShow run. Where mF3Click is overridden, a check from stock/posting comes before the
 * deletion.
 */
#include "stock/registros/UnitRegEstoquePequenos.h"

#include "stock/posting/Locais.h"
#include "registers/dados/Produtos.h"
#include "stock/posting/RegistrosEstoque.h"

#include "frame/controls/Edits.h"
#include "frame/core/Conversoes.h"
#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"
#include "frame/session/Sessao.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

// Guards the actions that need a current record. The tests run from left to right, so the key
// field is read only from an active dataset with rows; a key of 0 counts as no record.
void semRegistro(TFormReg &f)
{
    if (!f.cliDtSet().Active() || f.cliDtSet().IsEmpty() || f.cliDtSet().FieldByName(f.CampoChave()).AsInteger() == 0)
        Aviso(QStringLiteral("Registro não selecionado."));
}

// The linked items of a group or lot in the lookup window.
void exibeVinculados(const QString &sql, const ParametrosSql &params, const QString &titulo)
{
    TQuery q;
    SQL_Consulta(sql, params, &q);
    SQL_ExibeConsulta(q, titulo);
}

}  // namespace

// Each model is registered only if it is still missing, so every FormShow here can call this again
// without effect.
void RegistraModelosRegistrosEstoque()
{
    TDados &d = Dados();
    if (!d.Modelo(QStringLiteral("tSimilar")))
        // "similar" is a reserved word of PostgreSQL
        d.RegistraModelo(QStringLiteral("tSimilar"), QStringLiteral("\"similar\""), QStringLiteral("codigo"));
    if (!d.Modelo(QStringLiteral("tEmbalagem")))
        d.RegistraModelo(QStringLiteral("tEmbalagem"), QStringLiteral("embalagem"), QStringLiteral("codigo"));
    if (!d.Modelo(QStringLiteral("tLote")))
        d.RegistraModelo(QStringLiteral("tLote"), QStringLiteral("estlote"), QStringLiteral("codigo"));
    if (!d.Modelo(QStringLiteral("tEstLoc")))
        d.RegistraModelo(QStringLiteral("tEstLoc"), QStringLiteral("estloc"), QStringLiteral("codigo"));
}

// ---- stamped registers -----------------------------------------------------------------

TFormRegCarimbado::TFormRegCarimbado(const QString &modelo, const QString &tabela, QWidget *parent)
    : TFormReg(parent), modelo_(modelo), tabela_(tabela)
{
    // Derived forms add their rows to this layout through a static_cast, so it has to remain a
    // QFormLayout.
    auto *f = new QFormLayout(pnlCampos());
    CodigoEDescricaoDoCadastro(f, pnlCampos(), edtCODIGO, edtNOME, 40);
    SetBeforePost();
}

void TFormRegCarimbado::FormShow()
{
    // Must come before the next line, which dereferences the result of Modelo directly and so
    // needs the model to exist.
    RegistraModelosRegistrosEstoque();
    SetModeloDataSet(*Dados().Modelo(modelo_), QStringLiteral("CODIGO"));
    RotulaColunas({{"CODIGO", "Código"}, {"NOME", "Descrição"}, {"DTULTALT", "Últ. Alteração"}, {"USERALT", "Usuário"}});
    ExigeColunas({"NOME"});
    TFormReg::FormShow();
}

int TFormRegCarimbado::codigo() const { return StrToInt2(edtCODIGO->text()); }

// Overwrites the stamp on the record about to be posted, so only the latest change is known. The
// time is taken from the clock of the machine running the program, not from the database.
void TFormRegCarimbado::ProcBeforePost()
{
    cliDtSet().FieldByName(QStringLiteral("DTULTALT")).SetValue(QDateTime::currentDateTime());
    cliDtSet().FieldByName(QStringLiteral("USERALT")).SetValue(SessaoAtual().codUsuario);
}

// Shows who last changed the record moved to. Without a current row the status line is emptied, so
// that the stamp of the previous record does not remain.
void TFormRegCarimbado::cliDtSetAfterScroll()
{
    TFormReg::cliDtSetAfterScroll();
    TTabela &ds = cliDtSet();
    if (!ds.Active() || ds.IsEmpty()) {
        Status(QString());
        return;
    }
    const int usuario = ds.FieldByName(QStringLiteral("USERALT")).AsInteger();
    const QString nome = Cadastro_NomeDoCodigo(QStringLiteral("usuario"), QStringLiteral("nome"), usuario);
    // The name goes in with the last arg, so a percent sign and digit inside it cannot be taken
    // for a marker still to be filled. User 12 named CAIXA ends the line with "por 12.CAIXA.".
    Status(QStringLiteral(" Últ. Alteração em %1 por %2.%3.")
               .arg(ds.FieldByName(QStringLiteral("DTULTALT")).AsDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")))
               .arg(usuario)
               .arg(nome));
}

// ---- similar-item groups ---------------------------------------------------------------

TFormRegEstoqueSimilar::TFormRegEstoqueSimilar(QWidget *parent)
    : TFormRegCarimbado(QStringLiteral("tSimilar"), QStringLiteral("similar"), parent)
{
    setObjectName(QStringLiteral("FormRegEstoqueSimilar"));
    setWindowTitle(QStringLiteral("Grupo de Produtos Similares"));
    static_cast<QFormLayout *>(pnlCampos()->layout())
        ->addRow(NovoBotaoProtegido(pnlCampos(), "btnItemVinculado", QStringLiteral("Itens Vinculados."), [this] { btnItemVinculadoClick(); }));
}

void TFormRegEstoqueSimilar::mF3Click()
{
    semRegistro(*this);
    // The check has to come before the base class's mF3Click, which carries on with the deletion.
    VerificaExclusaoSimilar(codigo());
    TFormRegCarimbado::mF3Click();
}

void TFormRegEstoqueSimilar::btnItemVinculadoClick()
{
    semRegistro(*this);
    // The column is quoted for the same reason as the table name in the model. The code is bound
    // as :c, while the title joins code and name, as in "Itens Similares 7.PARAFUSOS".
    exibeVinculados(QStringLiteral("SELECT codigo, nome, un, venda FROM estoque WHERE \"similar\" = :c ORDER BY nome"),
                    {{QStringLiteral("c"), codigo()}}, QStringLiteral("Itens Similares %1.%2").arg(codigo()).arg(edtNOME->text().trimmed()));
}

// ---- lots ------------------------------------------------------------------------------

TFormRegEstoqueLote::TFormRegEstoqueLote(QWidget *parent)
    : TFormRegCarimbado(QStringLiteral("tLote"), QStringLiteral("estlote"), parent)
{
    setObjectName(QStringLiteral("FormRegEstoqueLote"));
    setWindowTitle(QStringLiteral("Lote de Estoque"));
    // Tightens the limit of 40 that the base constructor gives the description to 30 for lots.
    edtNOME->setMaxLength(30);
    auto *f = static_cast<QFormLayout *>(pnlCampos()->layout());
    edtDTVALID = NovoControle<TEditDate>(pnlCampos(), "edtDTVALID");
    f->addRow(QStringLiteral("Dt. Validade:"), edtDTVALID);
    edtINATIVAR = NovaCaixa(pnlCampos(), "edtINATIVAR", QStringLiteral("Inativar Lote."));
    f->addRow(edtINATIVAR);
    edtFLAGBLOQVENDA = NovaCaixa(pnlCampos(), "edtFLAGBLOQVENDA", QStringLiteral("Bloquear Lote para venda ( apenas mostruário)."));
    f->addRow(edtFLAGBLOQVENDA);
    f->addRow(NovoBotaoProtegido(pnlCampos(), "btnItemVinculado", QStringLiteral("Itens Vinculados."), [this] { btnItemVinculadoClick(); }));
}

// Unlike the other registers, a lot is deleted by ExcluiLote and the base mF3Click is not called,
// so the confirmation is asked here. The code is read once at the start, and the same value serves
// the check, the deletion and the reload that brings the screen up to date. Answering no reaches
// Abort before anything is deleted.
void TFormRegEstoqueLote::mF3Click()
{
    semRegistro(*this);
    const int lote = codigo();
    VerificaExclusaoLote(lote);
    if (!pergunta(QStringLiteral("Confirma exclusão?")))
        Abort();
    ExcluiLote(lote);
    CarregaRegistro(lote);
}

void TFormRegEstoqueLote::btnItemVinculadoClick()
{
    semRegistro(*this);
    // Lists the lot's balances in the session's branch only. COALESCE counts a missing quantity as
    // zero: qtl 5 with a null qtd gives a saldo of 5, where a plain sum would give null. The inner
    // join drops balances whose item is not in estoque.
    exibeVinculados(QStringLiteral("SELECT e.codigo, e.nome, e.un, q.qtl, q.qtd, COALESCE(q.qtl, 0) + COALESCE(q.qtd, 0) AS saldo FROM estqt q "
                                   "INNER JOIN estoque e ON e.codigo = q.codprod WHERE q.lote = :c AND q.codfil = :f "
                                   "ORDER BY e.nome"),
                    {{QStringLiteral("c"), codigo()}, {QStringLiteral("f"), SessaoAtual().codFilial}}, QStringLiteral("Itens vinculados ao lote %1.%2").arg(codigo()).arg(edtNOME->text().trimmed()));
}

// ---- packaging -------------------------------------------------------------------------

TFormRegEstoque_Embalagem::TFormRegEstoque_Embalagem(QWidget *parent) : TFormReg(parent)
{
    setObjectName(QStringLiteral("FormRegEstoque_Embalagem"));
    setWindowTitle(QStringLiteral("Embalagens"));
    auto *f = new QFormLayout(pnlCampos());
    CodigoEDescricaoDoCadastro(f, pnlCampos(), edtCODIGO, edtNOME, 30);
    edtCODPROD = NovoEditDigitos(pnlCampos(), "edtCODPROD", 6);
    f->addRow(QStringLiteral("Embalagem:"), edtCODPROD);
    pnlProduto = NovoPainel(pnlCampos(), "pnlProduto");
    f->addRow(QString(), pnlProduto);
    edtQUANT = NovoEditNum(pnlCampos(), "edtQUANT", 3);
    f->addRow(QStringLiteral("Quantidade:"), edtQUANT);
    edtEMBLINK = NovoEdit(pnlCampos(), "edtEMBLINK", 10);
    f->addRow(QStringLiteral("Unidade de Relacionamento:"), edtEMBLINK);
    edtFATORPROD = NovoEditNum(pnlCampos(), "edtFATORPROD", 3);
    f->addRow(QStringLiteral("Fator Produção:"), edtFATORPROD);
    AoSairProtegido(edtCODPROD, [this] { edtCodprodExit(); });
}

void TFormRegEstoque_Embalagem::FormShow()
{
    RegistraModelosRegistrosEstoque();
    SetModeloDataSet(*Dados().Modelo(QStringLiteral("tEmbalagem")), QStringLiteral("CODIGO"));
    RotulaColunas({{"CODIGO", "Código"}, {"CODPROD", "Cód.Embalagem"}, {"NOME", "Descrição"}, {"QUANT", "Quantidade"},
                         {"FATORPROD", "Fator Produção"}, {"EMBLINK", "Unidade de Relacionamento"}});
    ExigeColunas({"CODPROD", "NOME", "QUANT"});
    TFormReg::FormShow();
}

// Shows the name of the packaging item typed. A blank code just clears the name and makes no
// lookup.
void TFormRegEstoque_Embalagem::edtCodprodExit()
{
    if (edtCODPROD->text().trimmed().isEmpty()) {
        pnlProduto->clear();
        return;
    }
    // only packaging items
    SQL_SetRestricaoConsulta(QStringLiteral("tipo = '02'"));
    // The restriction stays in force for lookups until it is cleared. The destructor clears it on
    // every way out, including an exception from the lookup; otherwise later searches elsewhere
    // would still find only packaging.
    struct Limpa { ~Limpa() { SQL_LimpaRestricaoConsulta(); } } limpa;
    BuscaNomeDoCodigo("tEstoque", edtCODPROD, pnlProduto);
}

// Relies on the base call having put the new record's code into edtCODPROD, since the code is read
// from the edit. The name is fetched directly, without the packaging restriction, so moving
// through records opens no search.
void TFormRegEstoque_Embalagem::cliDtSetAfterScroll()
{
    TFormReg::cliDtSetAfterScroll();
    pnlProduto->clear();
    const int produto = StrToInt2(edtCODPROD->text());
    pnlProduto->setText(Cadastro_NomeDoCodigo(QStringLiteral("estoque"), QStringLiteral("nome"), produto));
}

// ---- deposit locations -----------------------------------------------------------------

TFormRegEstLocais::TFormRegEstLocais(QWidget *parent) : TFormReg(parent)
{
    setObjectName(QStringLiteral("FormRegEstLocais"));
    setWindowTitle(QStringLiteral("Setor/Local de Estoque"));
    auto *f = new QFormLayout(pnlCampos());
    CodigoEDescricaoDoCadastro(f, pnlCampos(), edtCODIGO, edtNOME, 25);
    edtCODFIL = NovoEditDigitos(pnlCampos(), "edtCODFIL", 4);
    pnlFilial = NovoPainel(pnlCampos(), "pnlFilial");
    f->addRow(QStringLiteral("Filial a qual pertence:"), edtCODFIL);
    f->addRow(QString(), pnlFilial);
    AoSairProtegido(edtCODFIL, [this] { edtCodfilExit(); });
    SetModeIns();
    SetAfterPost();
}

void TFormRegEstLocais::FormShow()
{
    RegistraModelosRegistrosEstoque();
    SetModeloDataSet(*Dados().Modelo(QStringLiteral("tEstLoc")), QStringLiteral("CODIGO"));
    RotulaColunas({{"CODIGO", "Código"}, {"NOME", "Descrição"}, {"CODFIL", "Filial"}});
    ExigeColunas({"NOME"});
    const bool variasFiliais = HaVariasFiliais();
    edtCODFIL->setVisible(variasFiliais);
    pnlFilial->setVisible(variasFiliais);
    // QFormLayout does not hide a row's label together with its field, so the label is looked up
    // and switched separately.
    if (auto *f = qobject_cast<QFormLayout *>(pnlCampos()->layout()))
        if (QWidget *r = f->labelForField(edtCODFIL))
            r->setVisible(variasFiliais);
    TFormReg::FormShow();
}

// A new location starts with the session's branch, which also gives it one when the branch field
// is hidden. Setting the text from code does not count as leaving the field, so the exit handler
// is called to show the branch name.
void TFormRegEstLocais::ProcIns()
{
    edtCODFIL->setText(QString::number(SessaoAtual().codFilial));
    edtCodfilExit();
}

void TFormRegEstLocais::edtCodfilExit()
{
    if (edtCODFIL->text().trimmed().isEmpty()) {
        pnlFilial->clear();
        return;
    }
    BuscaNomeDoCodigo("tFiliais", edtCODFIL, pnlFilial);
}

void TFormRegEstLocais::cliDtSetAfterScroll()
{
    TFormReg::cliDtSetAfterScroll();
    pnlFilial->clear();
    const int filial = StrToInt2(edtCODFIL->text());
    pnlFilial->setText(Cadastro_NomeDoCodigo(QStringLiteral("filiais"), QStringLiteral("nome"), filial));
}

void TFormRegEstLocais::mF3Click()
{
    semRegistro(*this);
    // As with groups, the check on the location's code must precede the base deletion.
    VerificaExclusaoLocal(StrToInt2(edtCODIGO->text()));
    TFormReg::mF3Click();
}

// A posted change can make the cached locations differ from the table, so the cache is dropped
// after each post.
void TFormRegEstLocais::ProcAfterPost() { est_LimpaCacheLocais(); }
