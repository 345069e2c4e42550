#include "stock/posting/Inventario.h"

#include "stock/posting/RotinasEstoque.h"

#include "frame/config/Config.h"
#include "frame/db/Dados.h"
#include "frame/db/StoredProc.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <cmath>

std::vector<tEst_Inventario> &est_ListaInventario()
{
    static std::vector<tEst_Inventario> lista;
    return lista;
}

void est_Inventario(bool porGradeCor, bool incluirNegativos, bool agruparTipo, const QDateTime &data)
{
    GaranteRotinasEstoque();
    std::vector<tEst_Inventario> &lista = est_ListaInventario();
    lista.clear();
    tStoredProc sp(&Dados());
    sp.SetProcedureName(QStringLiteral("usp_Inventario"));
    // a large ledger takes long: twenty minutes, not the usual ten
    sp.CommandTimeout = 1200;
    sp.SetParams({QDateTime(data.date(), QTime(23, 59, 59)), FiltraFilialAtual() ? SessaoAtual().codFilial : 0,
                  agruparTipo ? 1 : 0});
    sp.Open();
    TDataSet &ds = sp.DataSet();
    const int total = ds.RecordCount();
    const bool separa = porGradeCor && tConfig::Est_GradeCor();
    Currency custo;
    int n = 0;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        ++n;
        MsgStatus(QStringLiteral("Aguarde, processando Inventário..."), int(std::lround(n * 100.0 / total)));
        const qint32 codigo = ds.FieldByName(QStringLiteral("CODIGO")).AsInteger();
        const qint32 grade = separa ? ds.FieldByName(QStringLiteral("GRADE")).AsInteger() : 0;
        const qint32 cor = separa ? ds.FieldByName(QStringLiteral("COR")).AsInteger() : 0;
        const qint32 lote = separa ? ds.FieldByName(QStringLiteral("LOTE")).AsInteger() : 0;
        // every line of one product carries the cost read at its first row
        if (lista.empty() || lista.back().codigo != codigo) custo = ds.FieldByName(QStringLiteral("CT")).AsCurrency();
        const QDateTime dataLinha = ds.FieldByName(QStringLiteral("DATA")).AsDateTime();
        if (lista.empty() || lista.back().codigo != codigo || lista.back().grade != grade || lista.back().cor != cor ||
            lista.back().lote != lote) {
            tEst_Inventario e;
            e.codigo = codigo;
            e.ativo = ds.FieldByName(QStringLiteral("SITUACAO")).AsString().trimmed() == QLatin1String("A");
            e.un = ds.FieldByName(QStringLiteral("UN")).AsString().trimmed();
            e.data = dataLinha;
            e.custo = custo;
            e.grade = grade;
            e.cor = cor;
            e.lote = lote;
            lista.push_back(e);
        }
        tEst_Inventario &e = lista.back();
        const Currency qt = ds.FieldByName(QStringLiteral("QT")).AsCurrency();
        if (incluirNegativos || qt > Currency(0)) {
            if (ds.FieldByName(QStringLiteral("TIPO")).AsString().trimmed() == QLatin1String("L"))
                e.qtl += qt;
            else
                e.qtd += qt;
            e.total += qt;
        }
        if (dataLinha > e.data) e.data = dataLinha;
    }
    MsgStatus(QStringLiteral("Registro de Inventário concluido."), 0);
}
