/*
 * Connects the return routines to the screens they need, so that those routines can ask for a
 * look-up, a choice or a print through hooks. RegistraAcoesDevolucao installs the hooks and
 * registers the menu action under two names; it has to run before a return asks for any of them.
 * The opener for changing the customer or salesperson is held here but installed from outside.
 */
#include "sales/devolucao/AcoesDevolucao.h"

#include "sales/devolucao/UnitVndConsultaDevolucao.h"

#include "sales/documento/Devolucao.h"
#include "sales/wholesale/UnitAt_PedConsulta.h"

#include "frame/app/Acoes.h"
#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/forms/AbrirForm.h"
#include "frame/datareports/Totaliza.h"
#include "frame/db/Dados.h"
#include "frame/lookup/Browser.h"
#include "frame/messages/Mensagens.h"

namespace {

AbridorAlteraCliVendorDevolucao g_alteraCliVendor;

// The sales look-up of the data module under the return's restriction.
int navegaVendas(const QString &restricao, const QList<QPair<QString, QVariant>> &params)
{
    // Aviso has to leave the function, because the model is dereferenced below.
    TTabela *modelo = Dados().Modelo(QStringLiteral("tVenda"));
    if (!modelo) Aviso(QStringLiteral("Função indisponível neste momento."));
    // Not mentioned again: it works by existing until the function ends, so it must be created
    // before the look-up and not be removed as unused.
    RestricaoConsulta r(restricao, params);
    if (!SQL_Browser(*modelo, QString(), QStringList{}, {})) return 0;
    return SQL_BrowserResultado().FieldByName(QStringLiteral("codigo")).AsInteger();
}

int escolheVenda(TDataSet &vendas, const QString &titulo)
{
    // Hidden from the list, yet still read below as the result; closing the list without a choice
    // gives 0.
    if (TField *c = vendas.FindField(QStringLiteral("codigo"))) c->SetVisible(false);
    if (!SQL_ExibeConsulta(vendas, titulo)) return 0;
    return vendas.FieldByName(QStringLiteral("codigo")).AsInteger();
}

} // namespace

void SetAbridorAlteraCliVendorDevolucao(AbridorAlteraCliVendorDevolucao f) { g_alteraCliVendor = std::move(f); }

void AbrirAlteraCliVendorDevolucao(int devolucao)
{
    if (!g_alteraCliVendor) Aviso(QStringLiteral("Função indisponível neste momento."));
    g_alteraCliVendor(devolucao);
}

void RegistraAcoesDevolucao()
{
    SetNavegaVendasDevolucao(navegaVendas);
    SetEscolheVendaDevolucao(escolheVenda);
    SetImprimeDadosDevolucao([](const QString &titulo, TDataSet &dados, const QString &totais, const QString &ocultos) {
        SQL_Totaliza(titulo, dados, totais, QString(), ocultos);
    });
    // the order cancellation takes each of the order's returns with it
    SetCancelamentoDevolucao([](int devolucao, int cliente, int) { CancelaDevolucao(devolucao, cliente, true); });
    // the returns consult, from which a return is made, shown, cancelled or collected
    RegistraAcao(QStringLiteral("nVndDev"), QStringLiteral("Devolução/Troca"), QStringLiteral("nVnd"), 200,
                 [] { AbrirForm<TFormVndConsultaDevolucao>(0, true); });
    RegistraOutroNome(QStringLiteral("nVndDev"), QStringLiteral("nVndDevolucao"));
}
