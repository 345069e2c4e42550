#include "bank_slips/BolCnab240.h"

#include "bank_slips/BolBancoClasse.h"
#include "bank_slips/BolErro.h"
#include "bank_slips/BolRemessa.h"

#include <stdexcept>

namespace {

const QString &conferir(const QString &linha)
{
    if (linha.size() != 240)
        throw std::logic_error(QStringLiteral("registro CNAB 240 com %1 posições").arg(linha.size()).toStdString());
    return linha;
}

} // namespace

void TBolCnab240::VerificarTitulo(const TBolTitulo &titulo) const
{
    if (CodigoBancoBusca(titulo.Cedente.ContaBancaria.Banco.Codigo()) != CodigoBanco())
        throw EBolErro(QStringLiteral("O título (Nosso Número: %1) não pertence ao banco %2 (%3)")
                           .arg(titulo.NossoNumero, CodigoBanco(), NomeBanco()));
}

bool TBolCnab240::GerarRemessa(const TBolRemessa &remessa, QStringList &linhas) const
{
    linhas.clear();
    const TBolTituloList &titulos = remessa.Titulos;
    if (titulos.Vazia())
        throw EBolErro(QStringLiteral("Não há títulos para gerar remessa"));
    const TBolTitulo &primeiro = titulos.GetTitulo(0);
    VerificarTitulo(primeiro);

    linhas.reserve(titulos.Count() * 2 + 4);
    linhas << conferir(CabecalhoArquivo(remessa, primeiro));
    linhas << conferir(CabecalhoLote(remessa, primeiro));
    int sequencial = 1;
    for (int i = 0; i < titulos.Count(); ++i) {
        const TBolTitulo &t = titulos.GetTitulo(i);
        VerificarTitulo(t);
        const QStringList segmentos = Segmentos(t, i, sequencial);
        for (const QString &s : segmentos)
            linhas << conferir(s);
        sequencial += int(segmentos.size());
    }
    linhas << conferir(TrailerLote(remessa, int(linhas.size()), titulos.Count()));
    linhas << conferir(TrailerArquivo(remessa, int(linhas.size()) + 1, titulos.Count()));
    return true;
}

void TBolCnab240::VerificarCabecalhos(const TBolRemessa &remessa, const QStringList &linhas) const
{
    const QString &h = linhas.first();
    if (h.mid(142, 1) != QLatin1String("2"))
        throw EBolErro(remessa.NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240"));
    if (h.left(3) != CodigoBanco())
        throw EBolErro(QStringLiteral("Este não é um retorno de cobrança do banco %1 - %2").arg(CodigoBanco(), NomeBanco()));
    if (h.mid(7, 1) != QLatin1String("0"))
        throw EBolErro(QStringLiteral("Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240"));
    if (linhas.size() < 2 || linhas.at(1).mid(8, 3) != QLatin1String("T01"))
        throw EBolErro(QStringLiteral("Este não é um lote de retorno de cobrança"));
}

bool TBolCnab240::LerRetorno(TBolRemessa &remessa, const QStringList &linhas) const
{
    remessa.Titulos.Clear();
    if (linhas.isEmpty())
        throw EBolErro(QStringLiteral("O retorno está vazio. Não há dados para processar"));
    if (linhas.first().size() != 240) {
        remessa.LayoutArquivo = laOutro;
        throw EBolErro(QStringLiteral("Tamanho de registro diferente de 240 bytes. Tamanho = %1 bytes").arg(linhas.first().size()));
    }
    remessa.LayoutArquivo = laCNAB240;
    VerificarCabecalhos(remessa, linhas);
    TBolTitulo modelo;
    LerCabecalhos(remessa, linhas, modelo);

    const qsizetype fim = linhas.size() - 2;
    qsizetype i = 2;
    while (i < fim) {
        TBolTitulo titulo;
        bool lido = false;
        if (SegmentoDe(linhas.at(i)) == u'T') {
            LerSegmentoT(linhas.at(i), modelo, titulo);
            ++i;
            lido = true;
        }
        if (i < fim && SegmentoDe(linhas.at(i)) == u'U' && !IgnorarSegmentoU(linhas.at(i))) {
            LerSegmentoU(linhas.at(i), titulo);
            ++i;
            lido = true;
        }
        // Any other line (another segment, a second batch's header or
        // trailer, an ignored U) is passed over; without this the walk
        // would stand on it for ever.
        if (!lido) {
            ++i;
            continue;
        }
        remessa.Titulos.IncluirCopia(titulo);
    }
    return true;
}

QString TBolCnab240::CodigoInscricao(TTipoInscricao tipo, const QString &outro)
{
    switch (tipo) {
    case tiPessoaFisica: return QStringLiteral("1");
    case tiPessoaJuridica: return QStringLiteral("2");
    default: return outro;
    }
}
