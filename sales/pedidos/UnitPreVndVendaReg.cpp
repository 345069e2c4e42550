/*
 * Builds a read-only window for one stored document and fills it when shown. The constructor makes
 * a label for each row of kCampos, named "edt" plus the field name, then a notes box and an item
 * grid. FormShow takes the key from Tag and reads twice: its own query gives the header and notes,
 * then ve_CarregaDavPre loads the document into ve_Venda(), from which come the items, the vehicle
 * text and the title. The header has to be filled first, because the vehicle text is appended to
 * the customer already on screen.
 */
#include "sales/pedidos/UnitPreVndVendaReg.h"

#include "sales/documento/Carga.h"
#include "sales/documento/Venda.h"

#include "frame/forms/Construcao.h"
#include "frame/controls/Grade.h"
#include "frame/db/Sql.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// nome is the link between a label and the query: it follows "edt" in the object name and matches
// a column alias in FormShow.
struct Campo { const char *rotulo, *nome; };
const Campo kCampos[] = {{"Número:", "NUMERO"},       {"Comanda:", "COMANDA"},   {"Emissão:", "EMISSAO"},
                         {"Posição:", "POSICAO"},     {"Operador:", "OPERADOR"}, {"Cliente:", "CLIENTE"},
                         {"Desc./Acr.:", "DESCACRES"}, {"Total:", "TOTAL"},       {"Vendedor/Funcionário:", "VENDEDOR"},
                         {"Plano de Venda:", "PLANO"}};

} // namespace

TFormPreVndVendaReg::TFormPreVndVendaReg(QWidget *parent) : TFormPadrao(parent)
{
    setObjectName(QStringLiteral("FormPreVndVendaReg"));
    setWindowTitle(QStringLiteral("Pré-Venda"));
    auto *lay = new QVBoxLayout(this);
    // a view: nothing to delete or save here
    for (const char *b : {"btnF3", "btnF7"}) {
        auto *btn = new QPushButton(this);
        btn->setObjectName(QString::fromLatin1(b));
        btn->setVisible(false);
    }
    auto *g = new QGridLayout;
    int i = 0;
    for (const Campo &c : kCampos) {
        // Two fields share a grid row, each taking a caption and a value column. For i = 3,
        // "Posição:" goes to row 1, column 2, and its value to column 3.
        g->addWidget(new QLabel(QString::fromUtf8(c.rotulo), this), i / 2, (i % 2) * 2);
        auto *l = new QLabel(this);
        l->setObjectName(QStringLiteral("edt") + QString::fromLatin1(c.nome));
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        g->addWidget(l, i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    lay->addLayout(g);
    lay->addWidget(new QLabel(QStringLiteral("Observações:"), this));
    obs_ = NovoControle<QPlainTextEdit>(this, "edtObs");
    obs_->setReadOnly(true);
    obs_->setMaximumHeight(60);
    lay->addWidget(obs_);
    grid_ = new tGrade(this);
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lay->addWidget(grid_, 1);
}

// Finds a header label by its name in kCampos, such as "CLIENTE", without the "edt" prefix.
QLabel *TFormPreVndVendaReg::Painel(const QString &campo) const { return Controle<QLabel>(QStringLiteral("edt") + campo); }

void TFormPreVndVendaReg::FormShow()
{
    TFormPadrao::FormShow();
    // These headings stand in the same order as the six values passed to Adicionar for each item
    // below, so a column added or moved here has to change there too.
    grid_->SetColunas({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Quant."), QStringLiteral("Unitário"),
                       QStringLiteral("Desc./Acr."), QStringLiteral("Total")});
    grid_->SetLarguras({65, 300, 70, 80, 80, 90});
    grid_->ExpandirColuna(1);

    TQuery q;
    // The left joins keep the document when a user, customer, seller or plan is not on file.
    // COALESCE is needed because joining text with NULL gives NULL in SQL: a document without a
    // seller shows "0." instead of nothing.
    SQL_Consulta(QStringLiteral(
                     "SELECT d.codoff AS numero, d.comanda, d.emissao, d.posicao, "
                     "CAST(d.coduser AS VARCHAR(10)) || '.' || COALESCE(u.nome, '') AS operador, "
                     "CAST(d.resp AS VARCHAR(10)) || '.' || COALESCE(c.nome, '') AS cliente, d.descacres, d.total, "
                     "CAST(COALESCE(d.vendor, 0) AS VARCHAR(10)) || '.' || COALESCE(f.nome, '') AS vendedor, "
                     "CAST(COALESCE(d.planove, 0) AS VARCHAR(10)) || '.' || COALESCE(p.nome, '') AS plano, d.obs "
                     "FROM davpre d LEFT JOIN usuario u ON u.codigo = d.coduser LEFT JOIN cliente c ON c.codigo = d.resp "
                     "LEFT JOIN at_funario f ON f.codigo = d.vendor LEFT JOIN at_planove p ON p.codigo = d.planove "
                     "WHERE d.codigo = :c"),
                 {{QStringLiteral("c"), Tag()}}, &q);
    // With no such document the window stays open with empty labels, and nothing is loaded into
    // ve_Venda().
    if (q.IsEmpty()) return;
    PreencheFormulario(q);
    obs_->setPlainText(q.FieldByName(QStringLiteral("obs")).AsString());

    ve_CarregaDavPre(Tag());
    const tve_Venda &v = ve_Venda();
    if (v.itemSe.codigo > 0) {
        // The code is padded to four digits, and colour and plate are added when filled. Code 37,
        // model "X1", colour "AZUL" and plate "ABC1234" give " [0037 X1 AZUL - ABC1234]", the
        // closing bracket being added with the customer's text.
        QString se = QStringLiteral(" [") + QStringLiteral("%1").arg(v.itemSe.codigo, 4, 10, QLatin1Char('0')) +
                     QStringLiteral(" ") + v.itemSe.modelo.trimmed();
        if (!v.itemSe.cor.trimmed().isEmpty()) se += QStringLiteral(" ") + v.itemSe.cor.trimmed();
        if (!v.itemSe.placa.trimmed().isEmpty()) se += QStringLiteral(" - ") + v.itemSe.placa.trimmed();
        Painel(QStringLiteral("CLIENTE"))->setText(Painel(QStringLiteral("CLIENTE"))->text().trimmed() + se + QStringLiteral("]"));
    }
    setWindowTitle(QStringLiteral("Pré-Venda ") + (v.operacao == QLatin1String("DP") ? QStringLiteral("(Devolução)") : QString()));
    for (const tve_Itens &it : v.itens)
        grid_->Adicionar({QString::number(it.codProd), it.nome, fCurrStr(3, it.quant), CurrToStr2(it.unitario),
                          CurrToStr2(it.descAcres), CurrToStr2(it.total)});
}
