#include "nfce/documento/ServicoVendas.h"

#include "nfce/documento/NFCeDao.h"

#include "frame/messages/Mensagens.h"

namespace {

// The controller tells a failure it has shown by answering false.
void exige(bool feito)
{
    if (!feito) throw EAbort();
}

class tServicoNFCeVendas final : public ServicoNFCeVendas
{
public:
    // A note the authority refused (or a send that never arrived) is shown
    // and recorded by the controller: the consult goes on with its next
    // step, so one refused sale does not end a status update of the list.
    void ProcessarNFCe(int venda) override { nfce_.ProcessarNFCe(venda); }
    void ConsultarESalvar(const QString &chave, int venda) override { nfce_.ConsultarESalvar(chave, venda); }
    QString ConsultarCStat(const QString &chave) override
    {
        QString cStat;
        nfce_.ConsultarCStat(chave, cStat);
        return cStat;
    }
    bool ExisteXmlContingencia(const QString &chave) override { return nfce_.ExisteXmlContingencia(chave); }
    void CancelarOuInutilizar(int venda, const QString &chave, const QString &motivo, int numeroInicial, int numeroFinal,
                              int serie) override
    {
        // a series kept apart from NFC-e is left alone, and that is no failure
        if (tNFCe::SerieForaNFCe(serie)) return;
        exige(nfce_.CancelarOuInutilizar(venda, chave, serie, numeroInicial, numeroFinal, motivo));
    }
    void CancelarPorChave(int venda, const QString &chave, const QString &protocolo, const QString &motivo) override
    {
        exige(nfce_.CancelarPorChave(venda, chave, protocolo, motivo));
    }
    void EmitirDanfce(const QString &chave) override { nfce_.EmitirDanfce(chave); }
    void TransferirXmls() override { nfce_.TransferirXmls(); }

private:
    tNFCeDao nfce_;
};

} // namespace

std::unique_ptr<ServicoNFCeVendas> CriaServicoNFCeVendas() { return std::make_unique<tServicoNFCeVendas>(); }

void InstalaServicoNFCeVendas() { SetFabricaServicoNFCe(&CriaServicoNFCeVendas); }
