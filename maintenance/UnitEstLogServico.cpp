#include "maintenance/UnitEstLogServico.h"

#include "frame/config/Config.h"
#include "frame/datareports/Totaliza.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/messages/Mensagens.h"

#include <QComboBox>
#include <QVBoxLayout>

namespace {

// The display settings of a field of a register's dataset, when that
// register's model is there.
void comoCampo(TField &destino, const char *modelo, const char *campo)
{
    TTabela *m = Dados().Modelo(QString::fromLatin1(modelo));
    if (m && m->TemPropriedades(QString::fromLatin1(campo))) destino.Propriedades() = m->Propriedades(QString::fromLatin1(campo));
}

} // namespace

TFormEstLogServico::TFormEstLogServico(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormEstLogServico"));
    setWindowTitle(QStringLiteral("Relatório"));
    QWidget *p = pnlCampos();
    auto *lay = new QVBoxLayout(p);
    lay->addWidget(NovoRotulo(p, "lblServico", QStringLiteral("Serviço:")));
    boxFiltro = NovaLista(p, "boxFiltro", {});
    boxFiltro->setMinimumWidth(220);
    lay->addWidget(boxFiltro);
    lay->addStretch();
}

void TFormEstLogServico::FormShow()
{
    TFormConfRelat2::FormShow();
    boxFiltro->clear();
    switch (tConfig::TipoIntegracaoFiscal()) {
    case 1: boxFiltro->addItem(QStringLiteral("Alerta Fiscal")); break;
    case 3: boxFiltro->addItem(QStringLiteral("ComoTributar")); break;
    default: break;
    }
    boxFiltro->setCurrentIndex(0);
}

void TFormEstLogServico::ProcessarRelat()
{
    if (SQL_Consulta(QStringLiteral("SELECT servico, descricao, datahora FROM SYS_LOGSERVICE WHERE servico = :s"),
                     {{QStringLiteral("s"), boxFiltro->currentText()}}, &tQry, 60)
        == 0)
        Aviso(QStringLiteral("Sem registros encontrados!"));
    TField &servico = tQry.FieldByName(QStringLiteral("servico"));
    TField &descricao = tQry.FieldByName(QStringLiteral("descricao"));
    TField &datahora = tQry.FieldByName(QStringLiteral("datahora"));
    comoCampo(servico, "tPessoa", "complem");
    comoCampo(descricao, "tEstoque", "nome");
    comoCampo(datahora, "tPessoa", "cadastro");
    servico.SetDisplayLabel(QStringLiteral("Serviço"));
    descricao.SetDisplayLabel(QStringLiteral("Descrição"));
    datahora.SetDisplayLabel(QStringLiteral("Data do Registro"));
    for (TField *f : {&servico, &descricao, &datahora}) f->SetVisible(true);
    descricao.SetDisplayWidth(85);
    SQL_Totaliza(QStringLiteral("Registros de Log do Serviço Fiscal"), tQry);
}
